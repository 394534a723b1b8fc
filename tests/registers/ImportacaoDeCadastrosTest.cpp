// Importing customers and items from another system's files: each line's
// values as the layouts derive them, refused lines listed beside the file
// while the rest goes in, a second import updating instead of adding, and
// one zero balance per company.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "registers/auxiliary/ImportacaoDeCadastros.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// A fixed clock makes derived dates predictable: the last-activity date comes out as 04/05/2026
// 00:00, the day without its time.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

// Gives a prepared column as text so that the case tables can hold plain strings. The marker for
// an absent column differs from an empty string, which lets a case demand that a column is not
// written at all.
QString campo(const LinhaPreparada &p, const char *nome)
{
    for (const auto &[c, v] : p.colunas)
        if (c.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0) {
            // Amounts are written with four decimals and a point, whatever the locale: 10,5 in a
            // file is compared as 10.5000.
            if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
                return v.value<Currency>().toInvariantString(4);
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime().toString(u"dd/MM/yyyy hh:mm"_s);
            return v.toString();
        }
    return u"<ausente>"_s;
}

TEST(PrepararCliente, TheLayoutsCases)
{
    struct Caso
    {
        const char *linha;
        std::vector<std::pair<const char *, const char *>> esperado;
    };
    // The first case shows the derivations: é turns into a capital E, an empty trade name takes
    // the name, all digits of the address join into the number (7 and 123 give 7123), and the text
    // after the dash is the district. The second shows the cuts and defaults: the city stops at
    // ten characters, trailing space included, the state at two, and a phone without an area code
    // gets 92. Eleven digits make a person, fourteen a company, and no document a person.
    const Caso casos[] = {
        {"7;José Ávila;;123.456.789-01;12.345-6;Rua 7 123 - Centro;manaus;AM;69.000-000;Ana;(92) 98765-4321;"
         "a@b.com;01/02/2020 08:15;perto da praça;",
         {{"OLDCOD", "7"}, {"DECLI", "JosE Avila"}, {"FANTCLI", "JosE Avila"}, {"CNPJ_CPFCLI", "12345678901"},
          {"TIPOCLI", "F"}, {"INSC_RGCLI", "123456"}, {"NUMCLI", "7123"}, {"BAICLI", "Centro"},
          {"ENDENT", "Rua 7 123 - Centro,7123"}, {"CIDCLI", "MANAUS"}, {"CEPCLI", "69000000"},
          {"DDDCLI", "92"}, {"FONECLI", "987654321"}, {"DATACADCLI", "01/02/2020 08:15"},
          {"DTULTATIV", "04/05/2026 00:00"}, {"CEPCOB", "69000000"}, {"ATIVOCLI", "S"}}},
        {";LOJA X;FANTASIA;12.345.678/0001-95;;Avenida Brasil;SAO PAULO DO SUL;SPX;;;3232-1234;;;;",
         {{"TIPOCLI", "J"}, {"CNPJ_CPFCLI", "12345678000195"}, {"INSC_RGCLI", "ISENTO"}, {"NUMCLI", "S/N"},
          {"BAICLI", "Avenida Brasil"}, {"CIDCLI", "SAO PAULO "}, {"ESTCLI", "SP"}, {"DDDCLI", "92"},
          {"FONECLI", "32321234"}, {"FANTCLI", "FANTASIA"}}},
        {";SEM DOC;;;;;;;;;987654321;;;;", {{"TIPOCLI", "F"}, {"DDDCLI", "92"}, {"FONECLI", "987654321"}}},
    };
    for (const Caso &c : casos) {
        // split keeps empty parts, so each value stays at its column even when those before it are
        // blank.
        const LinhaPreparada p = PrepararCliente(QString::fromUtf8(c.linha).split(u';'), 2, Agora);
        ASSERT_FALSE(p.recusa) << c.linha;
        for (const auto &[nome, valor] : c.esperado)
            EXPECT_EQ(campo(p, nome), QString::fromUtf8(valor)) << c.linha << " " << nome;
    }
    // Five values are present, so the refusal names column 6, the first one missing; the 9 passed
    // in is the line number the message repeats.
    const LinhaPreparada curta = PrepararCliente(u"1;A;B;C;D"_s.split(u';'), 9, Agora);
    ASSERT_TRUE(curta.recusa);
    EXPECT_EQ(curta.recusa->texto(), u"Linha 9, coluna 6: a linha tem 5 colunas; o leiaute pede 15"_s);
}

TEST(PrepararItem, PricesWeightsAndRefusals)
{
    struct Caso
    {
        const char *linha;
        std::vector<std::pair<const char *, const char *>> esperado;
        // Zero marks a line that must be accepted; columns count from 1, so it cannot clash with a
        // real one.
        int colunaRecusada = 0;
    };
    // From a price of 10,5 come a minimum of 95% (9.9750) and a cost of half (5.2500); an empty
    // price counts as 1. In the weight a point is dropped as a thousands separator, so 1.5 becomes
    // 15. The refused lines hold words where numbers belong, whole numbers beyond the 32-bit
    // range, or 11 values, which puts the refusal at column 12.
    const Caso casos[] = {
        {"12;789100;\"Café\" moído;ab1;obs;MARCA;1.5;unidade;10,5;33;2101.11.00;17.001.00;cafe",
         {{"OLDCOD", "12"}, {"DEITEM", "CAFE MOIDO"}, {"PESOLQ", "15.0000"}, {"UNDVEN", "UNI"}, {"PRECO", "10.5000"},
          {"PRECOMIN", "9.9750"}, {"VALCMP", "5.2500"}, {"CUSTOMD", "5.2500"}, {"CDFOR", "33"},
          {"CODNCM", "21011100"}, {"CEST", "1700100"}, {"NEGATIVO", "s"}, {"CODCST", "060"}, {"DEFAT", "CAFE"}}},
        {";;PAO;;;;;;;;;;",
         {{"OLDCOD", "<ausente>"}, {"PESOBR", "0.0000"}, {"PRECO", "1.0000"}, {"PRECOMIN", "0.9500"},
          {"VALCMP", "0.5000"}, {"CDFOR", "0"}, {"CLASFIS", "00000000"}, {"CEST", "0000000"}}},
        // Ties go to the even ten-thousandth: 0,0001 / 2 and 0,0003 / 2.
        {";;A;;;;;;0,0001;;;;", {{"VALCMP", "0.0000"}, {"PRECOMIN", "0.0001"}}},
        {";;A;;;;;;0,0003;;;;", {{"VALCMP", "0.0002"}, {"PRECOMIN", "0.0003"}}},
        {";;A;;;;;;dez;;;;", {}, 9},
        {";;A;;;;um;;;;;;", {}, 7},
        {"99999999999;;A;;;;;;;;;;", {}, 1},
        {";;A;;;;;;;99999999999;;;", {}, 10},
        {";;A;;;;;;;;", {}, 12},
    };
    for (const Caso &c : casos) {
        const LinhaPreparada p = PrepararItem(QString::fromUtf8(c.linha).split(u';'), 3, Agora);
        if (c.colunaRecusada) {
            ASSERT_TRUE(p.recusa) << c.linha;
            EXPECT_EQ(p.recusa->coluna, c.colunaRecusada) << c.linha;
            // A refused line has no column values to compare, so the case ends with the column
            // number.
            continue;
        }
        // GoogleTest evaluates the streamed text only when the assertion fails, so the refusal is
        // read only when there is one.
        ASSERT_FALSE(p.recusa) << c.linha << " " << p.recusa->texto().toStdString();
        for (const auto &[nome, valor] : c.esperado)
            EXPECT_EQ(campo(p, nome), QString::fromUtf8(valor)) << c.linha << " " << nome;
    }
}

class ImportacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        // Three companies, so each imported item is expected to get three balance rows.
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA CENTRO'), (2, 'LOJA NORTE'), (3, 'LOJA SUL')"_s);
    }
    // Writes the text as UTF-8 into the test's own directory and returns the path. The file is
    // closed on return, so the importer finds it complete; reusing a name replaces the earlier
    // content.
    QString arquivo(const char *nome, const QString &texto)
    {
        const QString caminho = m_dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return caminho;
    }
    // One string per row, its values trimmed and joined by a bar, so a whole result compares with
    // one list. NULL and an empty text look the same here.
    QStringList linhas(const QString &sql)
    {
        QStringList l;
        QSqlQuery q = db().exec(sql);
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString().trimmed();
            l << c.join(u'|');
        }
        return l;
    }
    ImportacaoDeCadastros importacao(LeiauteDeImportacao l)
    {
        // Each call builds a fresh importer on the same database, so what a second import
        // recognises comes from the tables and not from memory.
        return ImportacaoDeCadastros(db(), l, [] { return Agora; });
    }
    QTemporaryDir m_dir;
};

TEST_P(ImportacaoTest, CustomersGoInOnceAndRefusedLinesAreListedBesideTheFile)
{
    // Both valid lines carry the same document but different registrations, 123 and 999, and must
    // become two customers: the document alone does not identify one.
    const QString clientes = arquivo("clientes.csv",
        u"Codigo;Nome;Fantasia;Documento;IE;Endereco;Cidade;UF;CEP;Contato;Fone;Email;Cadastro;Ref;Ativ\n"
        "1;Maria Souza;;123.456.789-01;123;Rua A 10 - Centro;Manaus;AM;69000000;;92 3232-1111;;;;\n"
        "2;Curta;;1;2\n"
        "3;Maria Souza;;123.456.789-01;999;Rua B 5;Manaus;AM;69000000;;;;;;\n"_s);
    ResultadoDaImportacao r = importacao(LeiauteDeImportacao::Clientes).importar(clientes, true);
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(r.atualizados, 0);
    ASSERT_EQ(r.recusadas.size(), 1);
    EXPECT_EQ(r.recusadas.first().linha, 3);
    EXPECT_EQ(r.arquivoDeRecusas, m_dir.filePath(u"clientes.rejeitadas.txt"_s));
    QFile recusas(r.arquivoDeRecusas);
    ASSERT_TRUE(recusas.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recusas.readAll()),
              u"Linha 3, coluna 6: a linha tem 5 colunas; o leiaute pede 15\r\n"_s);
    EXPECT_NE(r.mensagem(), u"Processo concluído com sucesso!!!"_s);

    // The same file again: the two customers are updated, none added.
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 500 WHERE INSC_RGCLI = '123'"_s);
    // Same document and registration as the first customer, with a new address, so the import has
    // to find and update that row.
    const QString segunda = arquivo("clientes2.csv",
        u"1;Maria Souza;;123.456.789-01;123;Rua Nova 20 - Aleixo;Manaus;AM;69000000;;;;;;\n"_s);
    r = importacao(LeiauteDeImportacao::Clientes).importar(segunda, false);
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(r.mensagem(), u"Processo concluído com sucesso!!!"_s);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u"clientes2.rejeitadas.txt"_s)));
    // Street, district and number follow the new address for registration 123, while customer 999
    // keeps its own. Without a dash in Rua B 5, the district repeats the whole address.
    EXPECT_EQ(linhas(u"SELECT INSC_RGCLI, ENDCLI, BAICLI, NUMCLI FROM T_CLI ORDER BY CDCLI"_s),
              (QStringList{u"123|Rua Nova 20 - Aleixo|Aleixo|20"_s, u"999|Rua B 5|Rua B 5|5"_s}));
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT LMTCREDCLI FROM T_CLI WHERE INSC_RGCLI = '123'"_s))
                == Currency::fromInt(500))
        << "columns the file does not carry keep their values";
}

TEST_P(ImportacaoTest, ItemsGetOneBalancePerCompanyAndKeepTheirStock)
{
    const QString itens = arquivo("itens.csv",
        u"1;7891;Cafe;;;;;UN;10,5;;;;\n2;7892;Acucar;;;;;UN;;;;;\n"_s);
    ResultadoDaImportacao r = importacao(LeiauteDeImportacao::Itens).importar(itens, false);
    EXPECT_EQ(r.importados, 2);
    // Three rows over three distinct companies for each item rules out both a missing balance and
    // a doubled one.
    EXPECT_EQ(linhas(u"SELECT i.DEITEM, COUNT(*), COUNT(DISTINCT s.CDEMP) FROM T_ITENS i JOIN T_SALDOIT s ON "
                     "s.CDITEM = i.CDITEM GROUP BY i.DEITEM ORDER BY i.DEITEM"_s),
              (QStringList{u"ACUCAR|3|3"_s, u"CAFE|3|3"_s}));
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT PRECOMIN FROM T_ITENS WHERE DEITEM = 'CAFE'"_s))
                == *Currency::parse(u"9,975"));

    // Stock is set in one company for both items, so the second import must leave 2 x 7 = 14 in
    // total.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDEMP = 2"_s);
    r = importacao(LeiauteDeImportacao::Itens).importar(itens, false);
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(r.atualizados, 2);
    // Only the count is taken, 2 items x 3 companies; the sum is compared as Currency on the next
    // line because its text form may vary with the database.
    EXPECT_EQ(linhas(u"SELECT COUNT(*), SUM(SALDO) FROM T_SALDOIT"_s).first().section(u'|', 0, 0), u"6"_s);
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT SUM(SALDO) FROM T_SALDOIT"_s)) == Currency::fromInt(14));
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ITENS"_s), QStringList{u"2"_s});
}

TEST_P(ImportacaoTest, AFailingLineIsRefusedAndTheOthersGoIn)
{
    // Makes the database itself reject one item, so the failure arises during the insert and not
    // while the line is being prepared.
    injectFailure(db(), u"T_ITENS"_s, u"INSERT"_s, u"NEW.DEITEM = 'RUIM'"_s);
    const QString itens = arquivo("itens.csv", u"1;1;BOM;;;;;;;;;;\n2;2;RUIM;;;;;;;;;;\n3;3;OUTRO;;;;;;;;;;\n"_s);
    int chamadas = 0;
    const ResultadoDaImportacao r =
        importacao(LeiauteDeImportacao::Itens).importar(itens, false, [&](int feitas, int total) {
            // Counting before comparing shows that progress advances by one per line, the refused
            // one included. Returning true lets the import go on.
            ++chamadas;
            EXPECT_EQ(total, 3);
            EXPECT_EQ(feitas, chamadas);
            return true;
        });
    EXPECT_EQ(r.importados, 2);
    ASSERT_EQ(r.recusadas.size(), 1);
    EXPECT_EQ(r.recusadas.first().linha, 2);
    // Column 0 means that the refusal concerns the line as a whole and not one of its values.
    EXPECT_EQ(r.recusadas.first().coluna, 0);
    EXPECT_EQ(linhas(u"SELECT DEITEM FROM T_ITENS ORDER BY DEITEM"_s), (QStringList{u"BOM"_s, u"OUTRO"_s}));
    // Two accepted items x three companies make six.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_SALDOIT"_s), QStringList{u"6"_s}) << "no balance of the refused line";

    // Cancelling after the first line leaves the rest untouched.
    const QString mais = arquivo("mais.csv", u"1;9;NOVO1;;;;;;;;;;\n2;8;NOVO2;;;;;;;;;;\n"_s);
    const ResultadoDaImportacao c =
        importacao(LeiauteDeImportacao::Itens).importar(mais, false, [](int, int) { return false; });
    // The callback runs after a line is done, so the first item is already stored when the import
    // stops, and cancelling does not take it back.
    EXPECT_TRUE(c.cancelada);
    EXPECT_EQ(c.importados, 1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM LIKE 'NOVO%'"_s), QStringList{u"1"_s});
}

VX_DB_TEST_SUITE(ImportacaoTest);

} // namespace
} // namespace vx::test
