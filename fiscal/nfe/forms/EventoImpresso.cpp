#include "fiscal/nfe/forms/EventoImpresso.h"

#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include <QDir>

namespace vx::nfe {

using namespace Qt::StringLiterals;

QString GravarEventoEmPdf(TVIVoNFe &componente, const QString &pasta, const vx::Clock &relogio)
{
    QDir().mkpath(pasta);
    TComponenteVIVoNFe ligacao(componente);
    TVIVoNFeDANFeRL danfe;
    danfe.SetRelogio(relogio);
    danfe.SetVIVoNFe(&ligacao);
    danfe.SetPathPDF(pasta.endsWith(u'/') ? pasta : pasta + u'/');
    danfe.ImprimirEVENTOPDF();
    return danfe.ArquivoPDF().split(u"\r\n"_s).value(0);
}

} // namespace vx::nfe
