#include "sales/counter/ImpressoraDoPdv.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

constexpr const char *CodigoDePagina = "windows-1252";

// The printer's reset (ESC "m") on its own line, then ESC "w" closing the job.
const QString FimDoTrabalho = u"\r\n\x1Bm\r\n\x1Bw"_s;

void gravar(const QString &nome, const QString &texto)
{
    const QString arquivo = VendrixHome::file(nome);
    QFile::remove(arquivo);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(TextFile::encode(texto, CodigoDePagina)) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
}

} // namespace

ImpressoraDoPdv::ImpressoraDoPdv(Session &session, shell::IPortaDeImpressao &porta,
                                 std::function<void(const QString &)> aviso, std::function<void()> ocultarProgresso)
    : m_session(session), m_porta(porta), m_aviso(std::move(aviso)), m_ocultarProgresso(std::move(ocultarProgresso))
{
}

bool ImpressoraDoPdv::EnviarImpressaoPedido(int cdemp, const QStringList &texto)
{
    QSqlQuery q = m_session.exec(u"SELECT IMPRESSORAPDV FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    const QString impressora = q.next() ? TextoDaCelula(q.value(0)).trimmed() : QString();
    q.finish();
    if (impressora.isEmpty()) {
        if (m_ocultarProgresso)
            m_ocultarProgresso();
        return false;
    }
    const QString conteudo = shell::LimparTextoParaImpressao(texto.join(u"\r\n"_s));
    if (conteudo.trimmed().isEmpty())
        return false;

    bool falhou = false;
    const auto avisar = [&] {
        if (!falhou && m_aviso)
            m_aviso(MensagemDeFalha());
        falhou = true;
    };
    // A printer named as a text file gets the printout there, and that is all.
    try {
        if (m_porta.GravarDestinoEmArquivo(impressora, conteudo, false))
            return true;
    } catch (const Error &) {
        avisar();
        return false;
    }
    try {
        gravar(u"DefPrn.txt"_s, impressora + FimDoTrabalho);
        gravar(u"ImpressaoPDV.txt"_s, conteudo + FimDoTrabalho);
    } catch (const Error &) {
        // Copies for the terminal; the printout still goes to the printer.
        avisar();
    }
    try {
        m_porta.Enviar(impressora, TextFile::encode(conteudo + FimDoTrabalho, CodigoDePagina));
        return true;
    } catch (const Error &) {
        avisar();
    }
    try {
        gravar(u"PedPDV.txt"_s, conteudo + FimDoTrabalho);
    } catch (const Error &) {
        // Already told; there is nowhere else to keep it.
    }
    return false;
}

} // namespace vx::sales
