/*
 * Prints the component's registered event, either to a PDF file whose path is returned or as a
 * preview on the given output. Both functions build a local ImpressaoDoEvento, which sets the
 * clock, the link and the optional logo before printing starts.
 */
#include "fiscal/nfe/forms/EventoImpresso.h"

#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include <QDir>
#include <QFileInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The event print component over the component's registered batch.
struct ImpressaoDoEvento
{
    ImpressaoDoEvento(TVIVoNFe &componente, const vx::Clock &relogio, const QString &logo) : ligacao(componente)
    {
        danfe.SetRelogio(relogio);
        danfe.SetVIVoNFe(&ligacao);
        const QString arquivo = logo.trimmed();
        if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
            danfe.Logo = arquivo;
            danfe.ExpandeLogoMarca = true;
        }
    }
    // Declared before `danfe`, which is given its address, so it is destroyed after it.
    TComponenteVIVoNFe ligacao;
    TVIVoNFeDANFeRL danfe;
};

} // namespace

QString GravarEventoEmPdf(TVIVoNFe &componente, const QString &pasta, const vx::Clock &relogio, const QString &logo)
{
    QDir().mkpath(pasta);
    ImpressaoDoEvento i(componente, relogio, logo);
    // Adds a closing slash only when missing: "eventos" becomes "eventos/".
    i.danfe.SetPathPDF(pasta.endsWith(u'/') ? pasta : pasta + u'/');
    i.danfe.ImprimirEVENTOPDF();
    // Takes the first line of the path list; an empty list gives an empty string.
    return i.danfe.ArquivoPDF().split(u"\r\n"_s).value(0);
}

void MostrarEvento(TVIVoNFe &componente, TSaidaDANFe &saida, const vx::Clock &relogio, const QString &logo)
{
    ImpressaoDoEvento i(componente, relogio, logo);
    i.danfe.SetSaida(&saida);
    i.danfe.MostraPreview = true;
    i.danfe.ImprimirEVENTO();
}

} // namespace vx::nfe
