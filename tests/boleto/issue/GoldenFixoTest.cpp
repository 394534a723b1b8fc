// One case per folder of data/fixed/: titulo.json sets the account, the
// title and who prints (the issuing screen or the receivables query);
// numeros.txt holds the own number, digit, printed own number, free field,
// barcode, typeable line and what the title and the counter keep;
// pagina.txt is the page as pdftotext reads it and barras.txt the barcode as
// zbarimg reads it from the drawn page. A case with "duplicata" prints the
// title's duplicata instead (pagina.txt only); "033" goes through the engine.
#include "boleto/engine/Boleto.h"
#include "boleto/issue/fixed/Duplicata.h"
#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"
#include "boleto/issue/fixed/LayoutDoBoletoFixo.h"
#include "boleto/issue/fixed/SantanderPeloComponente.h"
#include "core/report/Renderer.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The macro VX_BOLETO_TEST_DATA must expand to a string literal, since it is joined to "/fixed" at
// compile time.
const QString Raiz = QStringLiteral(VX_BOLETO_TEST_DATA "/fixed");
// The clock is fixed because the date goes into the request and so may reach the page; with the
// real one, the kept pages could stop matching from one day to the next.
const QDateTime Agora(QDate(2026, 5, 4), QTime(14, 0));

// A case runs in a fixed order: the account and title are overwritten on the seeded database, the
// slip is printed, and then the row, the counter, the page and the barcode are read back. The
// engine suffix goes on the artifacts but not on the golden folder, so SQLite and PostgreSQL must
// produce the same text.
class GoldenFixoTest : public EmissaoTest
{
protected:
    QString pasta() const { return Raiz + u'/' + caso(); }
    QString motor() const { return isPostgres() ? u"-pg"_s : u"-sqlite"_s; }

    // Every column of a JSON object as a bound value; dates as timestamps.
    static QVariant valor(const QString &coluna, const QJsonValue &v)
    {
        // The JSON carries dates as plain text, so the column's prefix decides: VENTIT
        // "2026-06-01" is bound as 2026-06-01 00:00. A date column with another prefix would be
        // bound as text.
        if (coluna.startsWith(u"VEN"_s) || coluna.startsWith(u"DT"_s))
            return QDateTime(QDate::fromString(v.toString(), Qt::ISODate), QTime(0, 0));
        return v.toVariant();
    }
    // Replaces the whole account row, so a column left out of "conta" does not keep its seeded
    // value. CDBAN has to be a JSON string: toString() on a number gives an empty text, and the
    // DELETE would then miss the old row.
    void gravarConta(const QJsonObject &conta)
    {
        db().command(u"DELETE FROM T_BCO WHERE CDBAN = ?"_s, {conta.value(u"CDBAN").toString()});
        QStringList colunas, marcas;
        QVariantList valores;
        for (auto it = conta.begin(); it != conta.end(); ++it) {
            colunas << it.key();
            marcas << u"?"_s;
            valores << valor(it.key(), it.value());
        }
        db().command(u"INSERT INTO T_BCO (%1) VALUES (%2)"_s.arg(colunas.join(u", "_s), marcas.join(u", "_s)), valores);
    }
    // Unlike the account, the title is updated column by column on seeded row 1, so what the case
    // does not name keeps its seeded value. Without a "titulo" object the loop does nothing.
    void gravarTitulo(const QJsonObject &titulo)
    {
        for (auto it = titulo.begin(); it != titulo.end(); ++it)
            db().command(u"UPDATE T_REC SET %1 = ? WHERE AUTOCOD = 1"_s.arg(it.key()), {valor(it.key(), it.value())});
    }
    // Call it after the print, since it reads what the print wrote. Title 1 as Bradesco's number
    // 42 would give "gravado: 00000000042|9|237" and "contador: 42".
    QString gravado(const QString &cdban)
    {
        QSqlQuery q = db().exec(u"SELECT COALESCE(NOSSONUM, ''), COALESCE(DIGITONUM, ''), CODPOR FROM T_REC WHERE AUTOCOD = 1"_s);
        q.next();
        return u"gravado: %1|%2|%3\ncontador: %4\n"_s.arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                                         q.value(2).toString())
            .arg(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = ?"_s, {cdban}));
    }
    // The page as text, and the barcode read from the page drawn at 200 dpi
    // as an uncompressed grey map (compressing a PNG costs more than the
    // rest of the case).
    QString pagina(const QString &arquivo) { return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}); }
    // pdftoppm adds the .pgm extension itself, so the image name is passed without one and
    // completed for zbarimg. The minimum length of 44 is the full length of a boleto barcode,
    // which keeps a partial read of the bars from counting as a result.
    QString barras(const QString &arquivo, const QString &nome)
    {
        const QString imagem = QDir(QFileInfo(arquivo).absolutePath()).filePath(nome);
        programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-singlefile"_s, arquivo, imagem});
        bool ok = false;
        return runTool(u"zbarimg"_s, {u"-q"_s, u"--set"_s, u"i25.min-length=44"_s, imagem + u".pgm"_s}, &ok).trimmed();
    }
};

// A file that cannot be opened gives empty bytes; the case then fails at the page comparison
// rather than here.
QByteArray lerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(GoldenFixoTest, ImprimeOEsperado)
{
    const QJsonObject entrada = QJsonDocument::fromJson(readGoldenFile(pasta() + u"/titulo.json"_s)).object();
    ASSERT_FALSE(entrada.isEmpty()) << "titulo.json is not a JSON object";
    if (entrada.contains(u"conta"))
        gravarConta(entrada.value(u"conta").toObject());
    gravarTitulo(entrada.value(u"titulo").toObject());
    // Runs after gravarTitulo because the SELECT takes the company from the title's EMPVEN, which
    // the case may just have changed.
    if (entrada.contains(u"nota")) {
        const QJsonObject n = entrada.value(u"nota").toObject();
        // The invoice of the title's order 55, in the order's company.
        db().command(u"INSERT INTO T_NFS (NUMNF, NRVEN, CDEMP, VLNF) SELECT ?, 55, EMPVEN, ? FROM T_REC WHERE AUTOCOD = 1"_s,
                     {n.value(u"NUMNF").toVariant(), n.value(u"VLNF").toVariant()});
    }
    const QString nome = u"fixo-golden-"_s + caso() + motor();

    // The duplicata takes no number and has no barcode, so the case ends before anything is read
    // from "banco".
    if (entrada.contains(u"duplicata")) {
        const auto d = boleto::fixo::LerDuplicata(db(), 1, 1);
        const bool emBranco = entrada.value(u"duplicata").toObject().value(u"em_branco").toBool();
        const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s,
                                              report::pdfBytes(boleto::fixo::DocumentoDaDuplicata(d, emBranco)));
        compareWithGolden(pasta() + u"/pagina.txt"_s, pagina(arquivo).toUtf8());
        return;
    }

    const QString banco = entrada.value(u"banco").toString();
    const QString cdban = banco.section(u'-', 0, 0);
    // The engine saves its own PDF, and its bytes are copied to the artifacts so the tools read
    // the copy. The numbers file is shorter on this path: own number, digit, and what the row and
    // counter keep.
    if (cdban == u"033"_s) {
        boleto::Boleto componente;
        const auto s = boleto::fixo::ImprimirSantanderDoTitulo(db(), componente, cdban, 1, 3, {}, Agora);
        const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s, lerArquivo(s.arquivo));
        compareWithGolden(pasta() + u"/numeros.txt"_s,
                          (u"nosso número: %1\ndígito: %2\n"_s.arg(s.nossoNumero, s.digito) + gravado(cdban)).toUtf8());
        compareWithGolden(pasta() + u"/pagina.txt"_s, pagina(arquivo).toUtf8());
        compareWithGolden(pasta() + u"/barras.txt"_s, (barras(arquivo, nome) + u'\n').toUtf8());
        return;
    }

    // Days missing from the JSON, or not written as a string, become "5". A "caminho" other than
    // "consulta", or none, means the issuing screen.
    boleto::fixo::PedidoDoBoletoFixo pedido{banco, 1, entrada.value(u"dias").toString(u"5"_s),
                                            entrada.value(u"mensagem").toString(), u"Vendrix"_s,
                                            entrada.value(u"caminho").toString() == u"consulta"_s ? boleto::fixo::Caminho::Consulta
                                                                                                : boleto::fixo::Caminho::Emissao,
                                            Agora.date()};
    const auto p = boleto::fixo::PrepararBoletoFixo(db(), pedido);
    const auto &n = p.numeros;
    const QString numeros = u"nosso número: %1\ndígito: %2\nimpresso: %3\ncampo livre: %4\ncódigo de barras: %5\n"
                            "linha digitável: %6\n"_s.arg(n.nossoNumero, n.digito, n.nossoNumeroImpresso, n.campoLivre,
                                                          n.codigoBarras, n.linhaDigitavel);
    compareWithGolden(pasta() + u"/numeros.txt"_s, (numeros + gravado(cdban)).toUtf8());
    const QString arquivo = writeArtifact(u"boleto"_s, nome + u".pdf"_s, report::pdfBytes(boleto::fixo::DocumentoDosBoletos({p})));
    compareWithGolden(pasta() + u"/pagina.txt"_s, pagina(arquivo).toUtf8());
    const QString lido = barras(arquivo, nome);
    // Compares the scanned bars with the computed code before the golden file is consulted, so a
    // golden file recorded from a wrong drawing cannot hide a mismatch. "I2/5:" is the symbology
    // prefix zbarimg puts before the digits.
    EXPECT_EQ(lido, u"I2/5:"_s + n.codigoBarras);
    compareWithGolden(pasta() + u"/barras.txt"_s, (lido + u'\n').toUtf8());
    deixarCodigoDeBarras(nome, n.codigoBarras, n.linhaDigitavel, p.titulo.vencimento,
                         QString::number(boleto::fixo::ValorDoBoleto(p.titulo).raw() / 100));
}

INSTANTIATE_TEST_SUITE_P(Casos, GoldenFixoTest, ::testing::ValuesIn(dbGoldenCases(Raiz, u"*"_s, u"titulo.json"_s)), engineName);

} // namespace
} // namespace vx::test
