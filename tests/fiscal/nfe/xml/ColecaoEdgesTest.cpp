// The document list at the edges its callers meet: a schema failure told with
// the invoice's number, and an authorised supplier file with a byte-order mark.
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "tests/fiscal/nfe/NFeImportacao.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {
// Returned as raw bytes, so one test can decode and edit the text while the other puts bytes in
// front of it. A missing file throws, which fails the test at once instead of letting it go on
// with an empty document.
QByteArray fornecedor()
{
    QFile f(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    return f.readAll();
}

// Gives the text of the validation failure, or an empty string when validation passes. Other
// exception types go through and fail the test.
QString mensagem(NotaFiscal &n)
{
    try {
        n.Validar();
    } catch (const EVIVoNFeException &e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST(ColecaoEdges, SchemaFailureToldWithTheInvoiceNumber)
{
    QString xml = QString::fromUtf8(fornecedor());
    // The text stays well-formed, so it still loads and the failure comes only at validation. The
    // match is exact: if the fixture's wording changes, nothing is removed.
    xml.replace(u"<natOp>VENDA DE MERCADORIA</natOp>"_s, QString());
    // The setting only chooses which text the exception carries. Both texts are filled in on the
    // note either way.
    for (bool completo : {false, true}) {
        TConfiguracaoNotasFiscais cfg = vx::nfe::test::configuracaoDeImportacao();
        cfg.ExibirErroSchema = completo;
        TNotasFiscais lista(cfg);
        ASSERT_TRUE(lista.LoadFromString(xml));
        NotaFiscal &n = lista.Items(0);
        const QString m = mensagem(n);
        EXPECT_TRUE(m.startsWith(u"Falha na validação dos dados da nota: 12345\r\n"_s)) << m.toStdString();
        EXPECT_TRUE(n.ErroValidacaoCompleto.startsWith(n.ErroValidacao + u"\r\n"_s));
        // The 2 is the length of the line break, so at least one character must follow it.
        EXPECT_GT(n.ErroValidacaoCompleto.size(), n.ErroValidacao.size() + 2) << "the validator's own text follows";
        EXPECT_EQ(m, completo ? n.ErroValidacaoCompleto : n.ErroValidacao);
    }
    TNotasFiscais lista(vx::nfe::test::configuracaoDeImportacao());
    NotaFiscal &vazia = lista.Add();
    // A reply with no invoice element in it, so validation has nothing to check.
    vazia.setXMLOriginal(u"<retConsSitNFe><cStat>217</cStat></retConsSitNFe>"_s);
    mensagem(vazia);
    EXPECT_TRUE(vazia.ErroValidacaoCompleto.endsWith(u"\r\nNFe não encontrada no XML"_s))
        << vazia.ErroValidacaoCompleto.toStdString();
}

TEST(ColecaoEdges, AuthorisedFileWithByteOrderMarkLoadsWithItsProtocol)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"fornecedor.xml"_s);
    {
        // The inner block closes the file, which flushes it to disk before the list reads it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + fornecedor());
    }
    TNotasFiscais lista(vx::nfe::test::configuracaoDeImportacao());
    ASSERT_TRUE(lista.LoadFromFile(caminho)) << lista.ErroCarga().toStdString();
    ASSERT_EQ(lista.Count(), 1);
    NotaFiscal &n = lista.Items(0);
    // Nothing is sent or validated here, so the status can only come from the loaded file.
    EXPECT_EQ(n.cStat(), 100);
    EXPECT_TRUE(n.Confirmada());
    EXPECT_TRUE(n.Processada());
    EXPECT_FALSE(n.NFe().procNFe.nProt.isEmpty());
    EXPECT_EQ(n.NomeArq, caminho);
    EXPECT_EQ(n.XMLAssinado(), n.XMLOriginal()) << "a loaded signed document is its own signed text";
}
