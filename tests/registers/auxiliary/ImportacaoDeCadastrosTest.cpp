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

// The clock is fixed and handed to both the line preparation and the importer, so dates taken from
// "now" can be compared literally.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

// Finds a prepared column by name, whatever its case, and turns its value into text the tables of
// cases can hold: money with four decimals, dates with minutes. A column that was not prepared
// gives "<ausente>", which keeps it distinct from one prepared with an empty value.
QString campo(const LinhaPreparada &p, const char *nome)
{
    for (const auto &[c, v] : p.colunas)
        if (c.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0) {
            // The exact type is compared too, so that a value merely convertible to Currency keeps
            // its own text.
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
    // The expected columns are a selection: those a case does not name are not compared.
    struct Caso
    {
        const char *linha;
        std::vector<std::pair<const char *, const char *>> esperado;
    };
    // In the first case the digits before the dash join into the number, "Rua 7 123" giving 7123,
    // and what follows the dash is the district. An empty trade name takes the customer's name,
    // and the phone splits into 92 and 987654321. In the second, 14 digits make the customer a J,
    // an empty registration becomes ISENTO, an address without digits gets S/N and one without a
    // dash serves whole as the district. The city is cut at ten characters, its trailing space
    // kept, and the state at two.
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
        // The line number given here is used just for the text of a refusal; the fields arrive
        // already split.
        const LinhaPreparada p = PrepararCliente(QString::fromUtf8(c.linha).split(u';'), 2, Agora);
        ASSERT_FALSE(p.recusa) << c.linha;
        for (const auto &[nome, valor] : c.esperado)
            EXPECT_EQ(campo(p, nome), QString::fromUtf8(valor)) << c.linha << " " << nome;
    }
    // A short line is refused at the first column it lacks: five are present, so the sixth is
    // named.
    const LinhaPreparada curta = PrepararCliente(u"1;A;B;C;D"_s.split(u';'), 9, Agora);
    ASSERT_TRUE(curta.recusa);
    EXPECT_EQ(curta.recusa->texto(), u"Linha 9, coluna 6: a linha tem 5 colunas; o leiaute pede 15"_s);
}

// Prices drive three other columns: with 10,5 the minimum is 95% of it, 9.9750, and VALCMP and
// CUSTOMD are half of it, 5.2500. An empty price counts as 1, hence 0.9500 and 0.5000.
TEST(PrepararItem, PricesWeightsAndRefusals)
{
    struct Caso
    {
        const char *linha;
        std::vector<std::pair<const char *, const char *>> esperado;
        // Columns count from 1, which leaves 0 free to mean that the line is accepted.
        int colunaRecusada = 0;
    };
    // A comma marks the decimals and a dot is dropped, so the weight "1.5" is read as 15. An empty
    // old code leaves the column out altogether, while an empty supplier gives 0 and empty tax
    // codes are filled with zeros. The refusals name the field at fault: words where a number
    // belongs, an eleven-digit code, and a line of 11 fields whose twelfth is missing.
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
        // A refused line is judged by its column alone; its prepared values are not looked at.
        if (c.colunaRecusada) {
            ASSERT_TRUE(p.recusa) << c.linha;
            EXPECT_EQ(p.recusa->coluna, c.colunaRecusada) << c.linha;
            continue;
        }
        // The assertion stops the test at a refusal, and the refusal's text is evaluated just on
        // that failing path, where there is one to read.
        ASSERT_FALSE(p.recusa) << c.linha << " " << p.recusa->texto().toStdString();
        for (const auto &[nome, valor] : c.esperado)
            EXPECT_EQ(campo(p, nome), QString::fromUtf8(valor)) << c.linha << " " << nome;
    }
}

// Runs whole imports against a database with three companies, writing each input file into a
// temporary folder where the importer also leaves its list of refused lines.
class ImportacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        // The number of companies matters to the item tests: each item is expected to have three
        // balances, so two items make six.
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA CENTRO'), (2, 'LOJA NORTE'), (3, 'LOJA SUL')"_s);
    }
    // The text goes out as UTF-8 under the given name; a second call with the same name replaces
    // the earlier file.
    QString arquivo(const char *nome, const QString &texto)
    {
        const QString caminho = m_dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return caminho;
    }
    // Flattens a result into one string per row, fields joined by a bar. Trimming removes the
    // padding of stored values, so the expected texts need not repeat it, and a NULL reads as an
    // empty field.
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
    // Builds a new importer for each call, so nothing carries over between two imports but the
    // database itself.
    ImportacaoDeCadastros importacao(LeiauteDeImportacao l)
    {
        return ImportacaoDeCadastros(db(), l, [] { return Agora; });
    }
    QTemporaryDir m_dir;
};

TEST_P(ImportacaoTest, CustomersGoInOnceAndRefusedLinesAreListedBesideTheFile)
{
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
    // The list takes the input's base name and folder, with the ending replaced.
    EXPECT_EQ(r.arquivoDeRecusas, m_dir.filePath(u"clientes.rejeitadas.txt"_s));
    QFile recusas(r.arquivoDeRecusas);
    ASSERT_TRUE(recusas.open(QIODevice::ReadOnly));
    // Each refusal is one line ending in CR LF, in the same words texto() gives.
    EXPECT_EQ(QString::fromUtf8(recusas.readAll()),
              u"Linha 3, coluna 6: a linha tem 5 colunas; o leiaute pede 15\r\n"_s);
    // The success message is kept for an import without refusals, as the second import below
    // shows.
    EXPECT_NE(r.mensagem(), u"Processo concluído com sucesso!!!"_s);

    // The same file again: the two customers are updated, none added.
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 500 WHERE INSC_RGCLI = '123'"_s);
    // This file has no title line, hence the false below; its one customer is found again by
    // registration 123 and moves to a new address.
    const QString segunda = arquivo("clientes2.csv",
        u"1;Maria Souza;;123.456.789-01;123;Rua Nova 20 - Aleixo;Manaus;AM;69000000;;;;;;\n"_s);
    r = importacao(LeiauteDeImportacao::Clientes).importar(segunda, false);
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(r.mensagem(), u"Processo concluído com sucesso!!!"_s);
    // Without a refusal no list is written.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(u"clientes2.rejeitadas.txt"_s)));
    // The derived columns are rewritten with the address: "Rua Nova 20 - Aleixo" gives district
    // Aleixo and number 20. Customer 999, absent from the second file, keeps its row.
    EXPECT_EQ(linhas(u"SELECT INSC_RGCLI, ENDCLI, BAICLI, NUMCLI FROM T_CLI ORDER BY CDCLI"_s),
              (QStringList{u"123|Rua Nova 20 - Aleixo|Aleixo|20"_s, u"999|Rua B 5|Rua B 5|5"_s}));
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT LMTCREDCLI FROM T_CLI WHERE INSC_RGCLI = '123'"_s))
                == Currency::fromInt(500))
        << "columns the file does not carry keep their values";
}

TEST_P(ImportacaoTest, ItemsGetOneBalancePerCompanyAndKeepTheirStock)
{
    // The second item has no price, so it goes in with the default.
    const QString itens = arquivo("itens.csv",
        u"1;7891;Cafe;;;;;UN;10,5;;;;\n2;7892;Acucar;;;;;UN;;;;;\n"_s);
    ResultadoDaImportacao r = importacao(LeiauteDeImportacao::Itens).importar(itens, false);
    EXPECT_EQ(r.importados, 2);
    // Counting the rows and the distinct companies side by side shows both a missing balance and a
    // doubled one: either would break the 3|3.
    EXPECT_EQ(linhas(u"SELECT i.DEITEM, COUNT(*), COUNT(DISTINCT s.CDEMP) FROM T_ITENS i JOIN T_SALDOIT s ON "
                     "s.CDITEM = i.CDITEM GROUP BY i.DEITEM ORDER BY i.DEITEM"_s),
              (QStringList{u"ACUCAR|3|3"_s, u"CAFE|3|3"_s}));
    // 95% of 10,50 is 9,975, so the stored column must keep the third decimal.
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT PRECOMIN FROM T_ITENS WHERE DEITEM = 'CAFE'"_s))
                == *Currency::parse(u"9,975"));

    // Gives both items a stock of 7 in company 2, a total of 14. The second import must neither
    // reset these balances nor add another set.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDEMP = 2"_s);
    r = importacao(LeiauteDeImportacao::Itens).importar(itens, false);
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(r.atualizados, 2);
    // Just the count is taken from the row, as the text of a sum can vary between databases; the
    // sum is compared as money on the next line.
    EXPECT_EQ(linhas(u"SELECT COUNT(*), SUM(SALDO) FROM T_SALDOIT"_s).first().section(u'|', 0, 0), u"6"_s);
    EXPECT_TRUE(Currency::fromVariant(db().scalar(u"SELECT SUM(SALDO) FROM T_SALDOIT"_s)) == Currency::fromInt(14));
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ITENS"_s), QStringList{u"2"_s});
}

// A block's items are looked up and given their balances together; a
// block with a refused line is written again line by line. Both ways give
// the same rows: a line equal to an earlier one of the same file (or to an
// item stored before) updates it.
TEST_P(ImportacaoTest, ItemsOfABlockAndItemsLineByLineEndTheSame)
{
    // Lines without an old code (Feijao) write other columns than those
    // around them.
    const QString corpo = u"1;7891;Cafe;;;;;UN;10,5;;;;\n2;7892;Acucar;;;;;UN;3;;;;\n;7895;Feijao;;;;;UN;8;;;;\n"
                          "3;7891;Cafe;;;;;KG;12;;;;\n4;7894;Sal;;;;;UN;2;;;;\n5;7894;Sal;;;;;UN;2,5;;;;\n"
                          "6;7893;Arroz;;;;;UN;20;;;;\n;7895;Feijao;;;;;UN;9;;;;\n7;7893;Arroz;;;;;UN;21;;;;\n"
                          "8;7892;Acucar;;;;;UN;4;;;;\n"_s;
    // The left join keeps an item without balances in the result with a count of 0 instead of
    // hiding it. The price is compared as whole cents, so its text does not depend on how a
    // database prints decimals.
    const QString antes = u"SELECT i.DEITEM, i.BARCODEIT, i.UNDVEN, CAST(i.PRECO * 100 AS INTEGER), COUNT(s.CDEMP) FROM T_ITENS i LEFT JOIN "
                          "T_SALDOIT s ON s.CDITEM = i.CDITEM GROUP BY i.CDITEM, i.DEITEM, i.BARCODEIT, i.UNDVEN, "
                          "i.PRECO ORDER BY i.DEITEM, i.PRECO"_s;
    struct Modo
    {
        const char *nome;
        QString arquivo;
    };
    // The injected failure meets just the extra line of the second mode, whose refusal sends the
    // block through the line-by-line path. That line leaves no row, so the two results stay
    // comparable.
    injectFailure(db(), u"T_ITENS"_s, u"INSERT"_s, u"NEW.DEITEM = 'RUIM'"_s);
    const Modo modos[] = {{"one block", corpo}, {"line by line", corpo + u"9;1;RUIM;;;;;;;;;;\n"_s}};
    QList<std::string> resultados;
    for (const Modo &m : modos) {
        SCOPED_TRACE(m.nome);
        // Both modes must start from the same rows, otherwise the second would update what the
        // first had added. Balances go before the items they refer to.
        db().command(u"DELETE FROM T_SALDOIT"_s);
        db().command(u"DELETE FROM T_ITENS"_s);
        // Stored before, without balances.
        db().command(u"INSERT INTO T_ITENS (CDEMP, DEITEM, BARCODEIT, PRECO) VALUES (1, 'ARROZ', '7893', 19)"_s);
        // Repeated after the insert, so that ARROZ surely has no balance and the three it ends
        // with come from the import.
        db().command(u"DELETE FROM T_SALDOIT"_s);
        const ResultadoDaImportacao r =
            importacao(LeiauteDeImportacao::Itens).importar(arquivo(m.nome, m.arquivo), false);
        // Of the ten lines, four add an item. The other six are updates: one each for Cafe,
        // Acucar, Sal and Feijao, and two for Arroz, which was stored beforehand. The refused line
        // of the second mode counts in neither figure.
        EXPECT_EQ(r.importados, 4) << "Cafe, Acucar, Feijao and Sal";
        EXPECT_EQ(r.atualizados, 6);
        resultados << linhas(antes).join(u'\n').toStdString();
    }
    // Equal results alone could be equally wrong, so the first is also checked against the literal
    // rows.
    EXPECT_EQ(resultados.at(0), resultados.at(1));
    // The last line of each item wins: Cafe ends with unit KG at 12,00 and Arroz at 21,00 after
    // passing through 20,00. Each has three balances, Arroz included.
    EXPECT_EQ(resultados.at(0), "ACUCAR|7892|UN|400|3\nARROZ|7893|UN|2100|3\nCAFE|7891|KG|1200|3\nFEIJAO|7895|UN|900|3\n"
                                  "SAL|7894|UN|250|3");
}

TEST_P(ImportacaoTest, CustomersOfABlockAndCustomersLineByLineEndTheSame)
{
    // Maria twice (the second updates the first, written in the same
    // block), Ana stored before, Joao under two registrations.
    const QString corpo = u"1;Maria Souza;;123.456.789-01;123;Rua A 10 - Centro;Manaus;AM;69000000;;;;;;\n"
                          "2;Joao Lima;;987.654.321-00;55;Rua B 1;Manaus;AM;69000000;;;;;;\n"
                          "3;Maria Souza;;123.456.789-01;123;Rua C 30 - Aleixo;Manaus;AM;69000000;;;;;;\n"
                          "4;Ana Reis;;111.222.333-44;77;Rua D 4;Manaus;AM;69000000;;;;;;\n"
                          "5;Joao Lima;;987.654.321-00;56;Rua E 5;Manaus;AM;69000000;;;;;;\n"_s;
    // Her old code here is 1 and in the block it is 4; name, document and registration are the
    // same, and she is still updated.
    const QString ana = u"1;Ana Reis;;111.222.333-44;77;Rua Velha 1;Manaus;AM;69000000;;;;;;\n"_s;
    struct Modo
    {
        const char *nome;
        QString arquivo;
    };
    // As with the items, the refused sixth line is what turns the second mode into line-by-line
    // writing.
    injectFailure(db(), u"T_CLI"_s, u"INSERT"_s, u"NEW.DECLI = 'RUIM'"_s);
    const Modo modos[] = {{"one block", corpo},
                          {"line by line", corpo + u"6;RUIM;;1;1;Rua F 6;Manaus;AM;69000000;;;;;;\n"_s}};
    QList<std::string> resultados;
    for (const Modo &m : modos) {
        SCOPED_TRACE(m.nome);
        // Emptying the table and importing Ana again gives both modes the same start.
        db().command(u"DELETE FROM T_CLI"_s);
        // A failed preparation stops the test here, since the counts below rest on Ana being
        // stored.
        ASSERT_EQ(importacao(LeiauteDeImportacao::Clientes).importar(arquivo("ana.csv", ana), false).importados, 1);
        const ResultadoDaImportacao r =
            importacao(LeiauteDeImportacao::Clientes).importar(arquivo(m.nome, m.arquivo), false);
        EXPECT_EQ(r.importados, 3) << "Maria and Joao twice";
        EXPECT_EQ(r.atualizados, 2) << "Maria's second line and Ana";
        resultados << linhas(u"SELECT DECLI, INSC_RGCLI, ENDCLI FROM T_CLI ORDER BY DECLI, INSC_RGCLI"_s)
                          .join(u'\n')
                          .toStdString();
    }
    EXPECT_EQ(resultados.at(0), resultados.at(1));
    // Four customers joined by line breaks hold three of them: Ana, Maria and Joao's two
    // registrations.
    EXPECT_EQ(std::count(resultados.at(0).begin(), resultados.at(0).end(), '\n'), 3) << resultados.at(0);
    // Maria's later address replaced the one written earlier in the same import, and Ana's
    // replaced the stored one.
    EXPECT_NE(resultados.at(0).find("Rua C 30"), std::string::npos) << resultados.at(0);
    EXPECT_EQ(resultados.at(0).find("Rua A 10"), std::string::npos) << resultados.at(0);
    EXPECT_EQ(resultados.at(0).find("Rua Velha"), std::string::npos) << resultados.at(0);
}

TEST_P(ImportacaoTest, AFailingLineIsRefusedAndTheOthersGoIn)
{
    // The refusal comes from the database and not from the layout: the line is well formed and
    // fails just on its insert.
    injectFailure(db(), u"T_ITENS"_s, u"INSERT"_s, u"NEW.DEITEM = 'RUIM'"_s);
    const QString itens = arquivo("itens.csv", u"1;1;BOM;;;;;;;;;;\n2;2;RUIM;;;;;;;;;;\n3;3;OUTRO;;;;;;;;;;\n"_s);
    int chamadas = 0;
    const ResultadoDaImportacao r =
        importacao(LeiauteDeImportacao::Itens).importar(itens, false, [&](int feitas, int total) {
            // Progress is reported once per line, refused lines included, with the count rising by
            // one each time up to the total. Returning true lets the import go on.
            ++chamadas;
            EXPECT_EQ(total, 3);
            EXPECT_EQ(feitas, chamadas);
            return true;
        });
    EXPECT_EQ(r.importados, 2);
    ASSERT_EQ(r.recusadas.size(), 1);
    EXPECT_EQ(r.recusadas.first().linha, 2);
    // Column 0 means that the refusal belongs to the line as a whole and not to one of its fields.
    EXPECT_EQ(r.recusadas.first().coluna, 0);
    EXPECT_EQ(linhas(u"SELECT DEITEM FROM T_ITENS ORDER BY DEITEM"_s), (QStringList{u"BOM"_s, u"OUTRO"_s}));
    // Two accepted items in three companies.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_SALDOIT"_s), QStringList{u"6"_s}) << "no balance of the refused line";

    // Cancelling after the first line leaves the rest untouched.
    const QString mais = arquivo("mais.csv", u"1;9;NOVO1;;;;;;;;;;\n2;8;NOVO2;;;;;;;;;;\n"_s);
    // A false answer stops the import after the line just reported. That line stays written and
    // counted; the result is marked as cancelled.
    const ResultadoDaImportacao c =
        importacao(LeiauteDeImportacao::Itens).importar(mais, false, [](int, int) { return false; });
    EXPECT_TRUE(c.cancelada);
    EXPECT_EQ(c.importados, 1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM LIKE 'NOVO%'"_s), QStringList{u"1"_s});
}

// Lines go in by blocks of hundreds: a line the database refuses in the
// middle of a block takes back its own rows only, whether the block's other
// lines come before or after it, added or updated.
TEST_P(ImportacaoTest, ALineRefusedInsideABlockLeavesTheBlocksOtherLinesWritten)
{
    injectFailure(db(), u"T_CLI"_s, u"INSERT"_s, u"NEW.DECLI = 'RUIM'"_s);
    // Large enough for several blocks, with the refusals spread over different stretches of the
    // file.
    constexpr int Total = 1100;
    QStringList texto;
    for (int i = 1; i <= Total; ++i) {
        QString nome = u"Cliente %1"_s.arg(i), endereco = u"Rua %1 - Centro"_s.arg(i);
        int documento = i;
        // Both lines carry the same refused name but documents of their own, 250 and 800, so
        // neither could pass for an update of the other.
        if (i == 250 || i == 800)
            nome = u"RUIM"_s;
        if (i == 420) { // the customer of line 10 again, at a new address
            nome = u"Cliente 10"_s;
            documento = 10;
            endereco = u"Rua Nova 420 - Aleixo"_s;
        }
        texto << (i == 300 ? u"300;Curta;;1;2"_s
                           : u"%1;%2;;%3;%3;%4;Manaus;AM;69000000;;;;;;"_s.arg(i).arg(nome).arg(documento).arg(endereco));
    }
    const QString clientes = arquivo("muitos.csv", texto.join(u'\n') + u'\n');
    int chamadas = 0;
    const ResultadoDaImportacao r =
        importacao(LeiauteDeImportacao::Clientes).importar(clientes, false, [&](int feitas, int total) {
            // Writing a block again must not report its lines twice: the count has to rise by
            // exactly one at each call.
            EXPECT_EQ(feitas, ++chamadas);
            EXPECT_EQ(total, Total);
            return true;
        });
    EXPECT_EQ(chamadas, Total);
    // From 1100 lines, two are refused by the database, one by the layout, and one updates an
    // earlier customer, leaving 1096 added.
    EXPECT_EQ(r.importados, Total - 4);
    EXPECT_EQ(r.atualizados, 1);
    ASSERT_EQ(r.recusadas.size(), 3);
    // The refusals come in line order whatever their kind, although one is found on reading the
    // line and the others on writing it.
    const int numeros[] = {250, 300, 800}, colunas[] = {0, 6, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.recusadas.at(i).linha, numeros[i]);
        EXPECT_EQ(r.recusadas.at(i).coluna, colunas[i]);
    }
    // The database's own message reaches the reason shown to the user.
    EXPECT_TRUE(r.recusadas.first().motivo.contains(u"falha injetada"_s)) << r.recusadas.first().motivo.toStdString();
    QFile recusas(r.arquivoDeRecusas);
    ASSERT_TRUE(recusas.open(QIODevice::ReadOnly));
    const QStringList escritas = QString::fromUtf8(recusas.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(escritas.size(), 3);
    EXPECT_TRUE(escritas.at(0).startsWith(u"Linha 250: "_s)) << escritas.at(0).toStdString();
    EXPECT_TRUE(escritas.at(1).startsWith(u"Linha 300, coluna 6: "_s)) << escritas.at(1).toStdString();
    EXPECT_TRUE(escritas.at(2).startsWith(u"Linha 800: "_s)) << escritas.at(2).toStdString();

    // Every other line is there once, the repeated customer at its new
    // address; the lines beside the refused ones too.
    EXPECT_EQ(linhas(u"SELECT COUNT(*), COUNT(DISTINCT DECLI) FROM T_CLI"_s), QStringList{u"1096|1096"_s});
    // These are the lines directly before and after each refusal, the likeliest to be lost with
    // it; ordering by code also shows that they were written in file order.
    EXPECT_EQ(linhas(u"SELECT DECLI FROM T_CLI WHERE OLDCOD IN ('249', '251', '299', '301', '799', '801') ORDER BY CDCLI"_s),
              (QStringList{u"Cliente 249"_s, u"Cliente 251"_s, u"Cliente 299"_s, u"Cliente 301"_s, u"Cliente 799"_s,
                           u"Cliente 801"_s}));
    EXPECT_EQ(linhas(u"SELECT ENDCLI FROM T_CLI WHERE DECLI = 'Cliente 10'"_s), QStringList{u"Rua Nova 420 - Aleixo"_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'RUIM'"_s), QStringList{u"0"_s});
    // The index table is queried just outside PostgreSQL. Rows taken back with a refused line must
    // leave it too, so it has to match the 1096 customers.
    if (!isPostgres()) {
        // The search index holds exactly the rows kept.
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli_busca"_s), QStringList{u"1096"_s});
        // The other addresses are all in Centro, so a search for Aleixo in the address finds one
        // customer, and finding it proves that the update reached the index.
        EXPECT_EQ(linhas(u"SELECT c.DECLI FROM t_cli_busca b JOIN T_CLI c ON c.CDCLI = b.rowid WHERE t_cli_busca MATCH "
                         "'{endcli} : \"Aleixo\"'"_s),
                  QStringList{u"Cliente 10"_s});
    }
}

VX_DB_TEST_SUITE(ImportacaoTest);

} // namespace
} // namespace vx::test
