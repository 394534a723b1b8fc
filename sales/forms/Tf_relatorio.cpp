/*
 * Produces the printed papers of the sales desk: receipt, delivery proof, exchange note and
 * technical route sheet. Each method has its document built elsewhere from the shared connection
 * in m_contexto. The receipt is stored as a PDF and then opened from a second copy, while the
 * other three go straight to the preview of Dialogos(). Failures in storing the receipt are thrown
 * as Error for the caller to show.
 */
#include "sales/forms/Tf_relatorio.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/util/ArquivoGravado.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "registers/service/RotaTecnica.h"
#include "sales/reports/NotasDeEntregaETroca.h"
#include "sales/reports/ReciboDoRelatorio.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vx::sales {

// The values a, m and mes serve only the name of the stored file; the content comes from Recibo,
// the company and the two flags.
void Tf_relatorio::ImprimirRecibo(bool DuasVias, bool, bool, bool ParaFornecedor, const TT_RECIBO &Recibo, quint16 a,
                                  quint16, quint16 m, const QStringList &mes)
{
    // A company that is not found prints empty company fields.
    TT_EMP empresa;
    orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(m_contexto.DM().Conexao()));
    dao.findByKey(Recibo.CDEMP(), empresa);

    relatorios::ImagensDoRecibo imagens;
    imagens.logo = empresa.LOCALLOGO();
    imagens.logoPadrao = VendrixHome::file(u"LOGO.BMP"_s);
    imagens.assinatura = VendrixHome::file(u"Assinatura.bmp"_s);
    const report::Document documento = relatorios::MontarRecibo(empresa, DuasVias, ParaFornecedor, Recibo, imagens);

    const QString pasta = VendrixHome::file(u"Recibos"_s);
    // mkpath also succeeds when the folder already exists, so this throws only when it cannot be
    // made.
    if (!QDir().mkpath(pasta))
        throw Error(u"Não foi possível criar a pasta dos recibos: %1"_s.arg(QDir::toNativeSeparators(pasta)));
    // A receipt that resolves to a name already in the folder replaces the earlier file at commit.
    const QString arquivo = QDir(pasta).filePath(relatorios::NomeDoArquivoDoRecibo(Recibo.DECLI(), a, m, mes));
    // Written whole or not at all: a viewer holding the old file keeps it intact.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(u"Não foi possível gravar o recibo em %1: %2"_s.arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    report::writePdf(documento, f);
    // Until commit the PDF sits in a temporary file, so write errors surface here. Throwing leaves
    // any earlier receipt as it was, and the temporary file is discarded with f.
    if (!f.commit())
        throw Error(u"Não foi possível gravar o recibo em %1: %2"_s.arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    // Set only after the commit, so after a failure it still names the last receipt that was
    // really stored.
    m_ultimo = arquivo;
    // The receipt's preview is the PDF viewer: "Relatorio.pdf" of the home,
    // the older one replaced, opened with the desktop's default program.
    AbrirArquivoGravado(report::GravarRelatorioNaHome(documento));
}

void Tf_relatorio::ImprimirEntrega(int via, int Entrega)
{
    m_contexto.Dialogos().Visualizar(relatorios::ComprovanteDaEntregaImediata(m_contexto.DM().Conexao(), Entrega, via,
                                                                              m_contexto.EmpresaAtual().CIDEMP(),
                                                                              VendrixHome::file(u"logoOs.jpg"_s)),
                                     u"Comprovante de Entrega"_s);
}

void Tf_relatorio::ImprimirTroca(int via, int troca)
{
    // The time comes from the context's clock rather than the system's, as it does for the route
    // sheet.
    m_contexto.Dialogos().Visualizar(
        relatorios::NotaDaTroca(m_contexto.DM().Conexao(), troca, via, m_contexto.Relogio().now()), u"Troca de Produtos"_s);
}

void Tf_relatorio::ImprimirRotaTec(int rota)
{
    registers::RotaTecnica rotas(m_contexto.DM().Conexao());
    m_contexto.Dialogos().Visualizar(rotas.FolhaDaRota(rota, m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now().date()),
                                     registers::RotaTecnica::CaptionDaFolha());
}

// Passes on only the key, so the other fields of T_ROTATEC have no effect on the sheet.
void Tf_relatorio::ImprimirRotaTec(const TT_ROTATEC &T_ROTATEC)
{
    ImprimirRotaTec(T_ROTATEC.AUTOCOD());
}

} // namespace vx::sales
