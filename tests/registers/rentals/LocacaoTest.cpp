/*
 * Exercises the life of a rental contract against a real database: saving it with its check list,
 * printing it from a template, settling it at the till and cancelling it. The fixture rebuilds the
 * same small register before each test, and the fixed codes in it (customers 7 and 8, payment
 * types 1 to 4, cars 1 and 2) are what the assertions rely on. A test usually builds an unsaved
 * contract, saves it to get its number, and passes that number to the settlement or cancelling
 * functions. Failures injected into one table check that a step writes all of its rows or none.
 * Document tests write their own template and read the result back through an external reader.
 */
#include "core/db/Session.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/ZipArchive.h"
#include "registers/rentals/DocumentoDoContrato.h"
#include "registers/rentals/PeriodoDaLocacao.h"
#include "registers/rentals/PropriedadesDaLocacao.h"
#include "registers/rentals/QuitacaoDaLocacao.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DinheiroDeTeste.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers::rentals;

// The clock of the tests. Due dates, the payment date and the document's "dataatual" derive from
// it, so changing it means recomputing the expected dates below, which also cross 29 February
// 2024.
const QDateTime Agora(QDate(2024, 1, 10), QTime(10, 30));

// Holds the seeded register and the small builders the tests share. Rows are reached through db(),
// and a second terminal is played by a session from openSession().
class LocacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so
        // control comes back here. Without this check the statements below would run without a
        // usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables must be brought up to date before the INSERTs below can name their columns.
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP, CNPJEMP) VALUES "
                     "(1, 'LOCADORA DO NORTE', 'RUA A, 10', 'CENTRO', 'MANAUS', 'AM', '69000-000', '04252011000110')"_s);
        // Customer 7 has a bare 11-digit CPF, which the document must punctuate. Customer 8 has a
        // slash in the name and blank fields, to test the file name; it is also the guarantor of
        // each contract built here.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, INSC_RGCLI, DDDCLI, FONECLI) VALUES "
                     "(7, 1, 'MARIA DA SILVA', '12345678909', '1234', '92', '99999-0000'), "
                     "(8, 1, 'J/S COMERCIO', '', '', '', '')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'ANA')"_s);
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (4, 1, 'DONO')"_s);
        // Type 1 is cash and makes no titles. Type 2 is a card whose titles go to customer 77, 30
        // days apart, without a fee. Type 3 charges 2 percent and has no customer of its own, so
        // the till's codCons is used. Type 4 has a blank TIPO, which the payment panel must
        // refuse.
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, TIPO, QUITPG, DUP_POR_PARCCND, TAXA_ADM, CODRED, FORTAXA, "
                     "CDCLICART, INTDIASCART, ATIVOSN) VALUES "
                     "(1, 'DINHEIRO', 'Nenhum', 'N', '', 0, 10, 0, '', 0, 'S'), "
                     "(2, 'CARTAO', 'Crédito', 'S', 'C', 0, 20, 5, '77', 30, 'S'), "
                     "(3, 'CARTAO TAXA', 'Crédito', 'S', 'C', 2, 20, 5, '', 30, 'S'), "
                     "(4, 'SEM FORMA', '', 'N', '', 0, 10, 0, '', 0, 'S')"_s);
        // Settlement is expected to record code 5, the row whose text begins with a blank, and not
        // code 9 with the plain "A Vista".
        db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (9, 'A Vista'), (5, ' A Vista dinheiro'), (2, 'Prazo')"_s);
        // The capacity 1500.5 and the price 8000 are chosen to show both the thousands point and
        // the decimal comma, as "1.500,50" and "8.000,00".
        db().command(u"INSERT INTO T_AUTOMOVEL (CODIGO, DESCRICAO, TIPO, COR, PLACA, CHASSI, CAPACIDADE, PRCVENDA, "
                     "PRECOLAVAGEM, CDFOR, TIPODEPROPRIEDADE) VALUES "
                     "(1, 'REBOQUE 500', 'REBOQUE', 'BRANCO', 'ABC1D23', '9BW000', 1500.5, 8000, 35, 4, 2), "
                     "(2, 'REBOQUE 700', 'REBOQUE', 'PRETO', 'XYZ9A87', '9BW111', 700, 9000, 35, 4, 2)"_s);
        // Shares code 1 with the first car on purpose: a lookup by code alone, without the kind of
        // property, would mix the two up.
        db().command(u"INSERT INTO T_IMOVEL (CODIGO, DESCRICAO, PROPRIETARIO, TIPODEPROPRIEDADE) VALUES (1, 'CASA', 4, 3)"_s);
        // Comes after the cars were inserted with explicit codes, since explicit values need not
        // advance the counter of an identity column.
        AlinharIdentidade(db(), u"T_AUTOMOVEL"_s, u"CODIGO"_s);
    }

    // Builds a contract in memory only; it has no number until GravarLocacao sets AUTOCOD on it.
    // The customer goes in LOCADOR, while LOCATARIO holds 4, the code of the owner in T_FOR. The
    // defaults rent car 1 for 5 days at 20, a total of 100.
    TT_LOCACAO contrato(int locador = 7, int propriedade = 1, const QString &tipo = u"AUTOMÓVEL"_s)
    {
        TT_LOCACAO l;
        l.SetEMISSAO(QDateTime(Agora.date(), QTime(0, 0)));
        l.SetPROPRIEDADE(propriedade);
        l.SetLOCATARIO(4);
        l.SetLOCADOR(locador);
        l.SetFIADOR(8);
        l.SetTIPODEPROPRIEDADE(tipo);
        l.SetTIPOLOCACAO(u"DIÁRIA"_s);
        // The rental dates lie in another year than Agora, so a document that swapped the issue
        // date with one of them would be noticed.
        l.SetDTINICIO(QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
        l.SetTEMPO(5);
        l.SetDTFINAL(QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
        l.SetPRECO(Dinheiro("20"));
        l.SetTOTAL(TotalDoContrato(5, Dinheiro("20")));
        l.SetATENDENTE(3);
        l.SetCDEMP(1);
        l.SetCDTPG(1);
        l.SetHOSTNAME(u"CAIXA1"_s);
        return l;
    }
    // Meant for COUNT queries. A null or non-numeric result also becomes 0 through toInt.
    int linhas(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    // The till that settles. codSaldo 6 is the same code the panels below receive for the
    // customer's balance, codCons 99 is the customer for titles whose payment type names none, and
    // agora is the base of the due dates.
    CaixaDaQuitacao caixa() const
    {
        CaixaDaQuitacao cx;
        cx.cdemp = 1;
        cx.cdusu = u"CAIXA"_s;
        cx.codemp = 1;
        cx.nrcx = 12;
        cx.codSaldo = 6;
        cx.codCons = 99;
        cx.agora = Agora;
        return cx;
    }
    // The code must be one of the four seeded in SetUp, because the result is dereferenced
    // unchecked.
    TipoDePagamento tipo(int cdtpg) { return *LerTipoDePagamento(db(), cdtpg); }
};

// Saving is one unit: the contract row and a T_LOCACAOCHK row per item, or nothing.
TEST_P(LocacaoTest, TheContractAndItsCheckListAreSavedTogether)
{
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {u"PNEUS"_s, u"ESTEPE"_s});
    EXPECT_GT(n, 0);
    EXPECT_EQ(l.AUTOCOD(), n);
    // A new contract is open, status A, and has no payment date until it is settled in full.
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"A"_s);
    EXPECT_TRUE(db().scalar(u"SELECT DTPAGAMENTO FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).isNull());
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TOTAL FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n})),
              Dinheiro("100"));
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_LOCACAOCHK WHERE LOCACAO = ? AND SIM = 'S'"_s, {n}), 2);

    // A failure at the check list leaves no contract behind.
    injectFailure(db(), u"T_LOCACAOCHK"_s, u"INSERT"_s, u"NEW.DESCRICAO = 'ESTEPE'"_s);
    TT_LOCACAO outro = contrato();
    EXPECT_THROW(GravarLocacao(db(), outro, {u"PNEUS"_s, u"ESTEPE"_s}), Error);
    // One contract and two items are those of the first save; the item PNEUS, which does not
    // trigger the failure itself, must not remain either.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_LOCACAO"_s), 1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_LOCACAOCHK"_s), 2);
    removeInjectedFailure(db(), u"T_LOCACAOCHK"_s);

    // Two terminals with the same name and customer still get their own numbers.
    auto outraSessao = openSession();
    // Both contracts are equal down to HOSTNAME, so a number looked up again by terminal and
    // customer could return the other one's. The items A and B then show which number each check
    // list was stored under.
    TT_LOCACAO a = contrato(), b = contrato();
    const qint64 na = GravarLocacao(db(), a, {u"A"_s});
    const qint64 nb = GravarLocacao(*outraSessao, b, {u"B"_s});
    EXPECT_NE(na, nb);
    EXPECT_EQ(db().scalar(u"SELECT DESCRICAO FROM T_LOCACAOCHK WHERE LOCACAO = ?"_s, {nb}).toString(), u"B"_s);
    EXPECT_EQ(db().scalar(u"SELECT DESCRICAO FROM T_LOCACAOCHK WHERE LOCACAO = ?"_s, {na}).toString(), u"A"_s);
}

// Free properties are counted per kind. Two cars are free, one after the rental, and two again
// once it is cancelled.
TEST_P(LocacaoTest, FreePropertiesIgnoreCancelledContracts)
{
    EXPECT_EQ(QtdeLivres(db(), TipoDePropriedade::Automovel), 2);
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {});
    EXPECT_EQ(QtdeLivres(db(), TipoDePropriedade::Automovel), 1);
    EXPECT_EQ(QtdeLivres(db(), TipoDePropriedade::Imovel), 1) << "the same code of another kind is another property";
    CancelarLocacao(db(), n);
    EXPECT_EQ(QtdeLivres(db(), TipoDePropriedade::Automovel), 2);
    db().command(u"INSERT INTO T_CHLIST (TIPO, MODELO, DESCRICAO) VALUES ('Veículo', 'REBOQUE', 'PNEUS'), "
                 "('Veículo', 'CARRO', 'RADIO'), ('Outro', 'REBOQUE', 'X')"_s);
    // Both columns must match: RADIO drops out by its model and X by its TIPO.
    EXPECT_EQ(CheckListDoVeiculo(db(), u"REBOQUE"_s), QStringList{u"PNEUS"_s});
    // The check-list register keeps a model typed in small letters as the
    // list stored in capitals, as the shop's database compares texts.
    EXPECT_EQ(CheckListDoVeiculo(db(), u"Reboque"_s), QStringList{u"PNEUS"_s});
}

// Document.

QByteArray docx(const QString &corpo)
{
    // The body is inserted as it is, so the caller must already have escaped it as XML. The _s on
    // the last piece applies to the whole run of adjacent literals.
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"_s
            + corpo + u"</w:body></w:document>"_s)
        .toUtf8();
}
// The OpenDocument counterpart, with the same demand for an escaped body.
QByteArray odt(const QString &corpo)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"_s
            + corpo + u"</office:text></office:body></office:document-content>"_s)
        .toUtf8();
}

// A template in the format: every placeholder in a paragraph of its own,
// "<locador>" split over two runs, and the twelve numbered check-list pairs.
void criarModelo(const QString &arquivo, bool wordml, const QStringList &extras)
{
    // The spelling and the case of these names matter, since they become the placeholders that
    // must be replaced.
    QStringList nomes{u"empresa"_s, u"endereco"_s, u"cep"_s, u"cnpj"_s, u"preco"_s, u"multa"_s, u"capacidade"_s,
                      u"valordevenda"_s, u"multalavagem"_s, u"cpflocatario"_s, u"RG"_s, u"ddd"_s, u"celular"_s,
                      u"datasaida"_s, u"dataprevista"_s, u"produto"_s, u"cor"_s, u"placa"_s, u"chassi"_s,
                      u"observacoes"_s, u"usuario"_s, u"dataatual"_s, u"FPGTO"_s, u"respentrega"_s, u"resprecbe"_s,
                      u"resploc"_s, u"respemp"_s};
    for (int i = 0; i <= 11; ++i)
        nomes << u"op%1sim"_s.arg(i) << u"op%1nao"_s.arg(i);
    nomes << extras;
    // Each paragraph reads "name: <name>". The label outside the brackets survives the
    // replacement, so a value can be found again by its label, even an empty one.
    QString corpo;
    for (const QString &n : nomes)
        corpo += wordml ? u"<w:p><w:r><w:t>%1: &lt;%1&gt;</w:t></w:r></w:p>"_s.arg(n)
                        : u"<text:p>%1: &lt;%1&gt;</text:p>"_s.arg(n);
    // The split placeholder has formatting in its second half, so the tag is never whole in one
    // text node. The trailing " fim" shows that text after the placeholder is kept.
    corpo += wordml ? u"<w:p><w:r><w:t xml:space=\"preserve\">locador: &lt;loca</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
                      "<w:t>dor&gt; fim</w:t></w:r></w:p>"_s
                    : u"<text:p>locador: &lt;loca<text:span>dor&gt;</text:span> fim</text:p>"_s;
    QList<ZipArchive::Entry> partes;
    if (wordml) {
        partes << ZipArchive::Entry(u"[Content_Types].xml"_s, "<?xml version=\"1.0\"?><Types/>")
               << ZipArchive::Entry(u"word/document.xml"_s, docx(corpo));
    } else {
        // OpenDocument wants the mimetype entry first in the archive and uncompressed, hence the
        // stored flag and the order of the parts.
        ZipArchive::Entry m(u"mimetype"_s, "application/vnd.oasis.opendocument.text");
        m.stored = true;
        partes << m << ZipArchive::Entry(u"content.xml"_s, odt(corpo));
    }
    ZipArchive::write(arquivo, partes);
}

// Returns the paragraphs of a document, one per output line of a Python script whose path is set
// by the VX_RENTALS_DOC_READER macro. The checks are EXPECT because gtest's ASSERT macros work
// only in functions that return void.
QStringList paragrafos(const QString &arquivo)
{
    QProcess p;
    p.start(u"python3"_s, {QStringLiteral(VX_RENTALS_DOC_READER), arquivo});
    EXPECT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_P(LocacaoTest, TheContractDocumentFillsTheTemplateInBothFormats)
{
    for (const bool wordml : {true, false}) {
        SCOPED_TRACE(wordml ? "docx" : "odt");
        // A new directory per format keeps one template at a time in "Docs"; the extension of the
        // result must then follow that template.
        QTemporaryDir home;
        ASSERT_TRUE(QDir(home.path()).mkpath(u"Docs"_s));
        const QString ext = wordml ? u"docx"_s : u"odt"_s;
        // The file name ends in REBOQUE, the TIPO of the rented car.
        criarModelo(home.filePath(u"Docs/CONTRATO DE LOCACAO REBOQUE."_s + ext), wordml, {u"opPNEUSsim"_s, u"opPNEUSnao"_s});
        TT_LOCACAO l = contrato();
        // The note on the property must stay out of the document; only the contract's own note
        // belongs under "observacoes".
        l.SetOBSDAPROPRIEDADE(u"NAO VAI AO DOCUMENTO"_s);
        GravarLocacao(db(), l, {});
        // The note is put both in the row and in the object, so the check holds whichever of the
        // two the document is filled from.
        db().command(u"UPDATE T_LOCACAO SET OBSDALOCACAO = 'DEVOLVER LIMPO' WHERE AUTOCOD = ?"_s, {l.AUTOCOD()});
        l.SetOBSDALOCACAO(u"DEVOLVER LIMPO"_s);
        auto cli = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(db()))->Find(7);
        const QString arquivo = GeraContrato(db(), *cli, l, Agora.date(), home.path());
        EXPECT_EQ(arquivo, home.filePath(u"Docs/%1-MARIA DA SILVA.%2"_s.arg(l.AUTOCOD()).arg(ext)));
        const QStringList p = paragrafos(arquivo);
        // Gives the text after "name: ". A missing paragraph yields "(ausente)", which keeps it
        // apart from a placeholder replaced by nothing.
        const auto linha = [&p](const QString &nome) {
            for (const QString &t : p)
                if (t.startsWith(nome + u": "_s))
                    return t.mid(nome.size() + 2);
            return u"(ausente)"_s;
        };
        // Some names are recapitalised, with "do" and "da" left small, and others stay as stored:
        // compare "resprecbe" with "resploc" below.
        EXPECT_EQ(linha(u"empresa"_s), u"Locadora do Norte"_s);
        EXPECT_EQ(linha(u"endereco"_s), u"RUA A, 10, CENTRO - MANAUS/AM"_s);
        EXPECT_EQ(linha(u"cnpj"_s), u"04.252.011/0001-10"_s);
        EXPECT_EQ(linha(u"preco"_s), u"20,00"_s);
        // The penalty is expected to equal the daily price of this contract.
        EXPECT_EQ(linha(u"multa"_s), u"20,00"_s);
        EXPECT_EQ(linha(u"capacidade"_s), u"1.500,50"_s);
        EXPECT_EQ(linha(u"valordevenda"_s), u"8.000,00"_s);
        EXPECT_EQ(linha(u"cpflocatario"_s), u"123.456.789-09"_s);
        EXPECT_EQ(linha(u"datasaida"_s), u"05 de março de 2025"_s);
        EXPECT_EQ(linha(u"dataprevista"_s), u"10 de março de 2025"_s);
        EXPECT_EQ(linha(u"dataatual"_s), u"10 de janeiro de 2024"_s);
        EXPECT_EQ(linha(u"placa"_s), u"ABC1D23"_s);
        EXPECT_EQ(linha(u"usuario"_s), u"ANA"_s);
        EXPECT_EQ(linha(u"FPGTO"_s), u"DINHEIRO"_s);
        EXPECT_EQ(linha(u"resprecbe"_s), u"Maria da Silva"_s);
        EXPECT_EQ(linha(u"resploc"_s), u"MARIA DA SILVA"_s);
        EXPECT_EQ(linha(u"locador"_s), u"Maria da Silva fim"_s) << "the placeholder split over two runs";
        // Every other placeholder with its own value.
        EXPECT_EQ(linha(u"cep"_s), u"69000-000"_s) << "the company's code as stored";
        EXPECT_EQ(linha(u"multalavagem"_s), u"35,00"_s);
        EXPECT_EQ(linha(u"RG"_s), u"1234"_s);
        EXPECT_EQ(linha(u"ddd"_s), u"92"_s);
        EXPECT_EQ(linha(u"celular"_s), u"99999-0000"_s);
        EXPECT_EQ(linha(u"produto"_s), u"REBOQUE 500"_s);
        EXPECT_EQ(linha(u"cor"_s), u"BRANCO"_s);
        EXPECT_EQ(linha(u"chassi"_s), u"9BW000"_s);
        EXPECT_EQ(linha(u"observacoes"_s), u"DEVOLVER LIMPO"_s) << "the contract's own note";
        EXPECT_EQ(linha(u"respentrega"_s), u"ANA"_s);
        EXPECT_EQ(linha(u"respemp"_s), u"ANA"_s);
        // The contract was saved without items, so every numbered pair is answered as no: "sim" is
        // emptied and "nao" gets an X.
        for (int i = 0; i <= 11; ++i) {
            EXPECT_EQ(linha(u"op%1sim"_s.arg(i)), QString()) << i;
            EXPECT_EQ(linha(u"op%1nao"_s.arg(i)), u"X"_s) << i;
        }
        EXPECT_EQ(linha(u"opPNEUSsim"_s), u"<opPNEUSsim>"_s) << "no check-list row touches named marks";
        // Finds any placeholder left over: "<cor>" would match, while the lookahead passes over
        // marks beginning with "op", which may rightly remain.
        const QRegularExpression resto(u"<(?!op)[A-Za-z]+>"_s);
        for (const QString &t : p)
            EXPECT_FALSE(resto.match(t).hasMatch()) << t.toStdString();

        // With ticked items the named marks are set and the numbered pairs untouched; a
        // name with a path separator stays in "Docs".
        TT_LOCACAO m = contrato(8);
        GravarLocacao(db(), m, {u"PNEUS"_s});
        auto js = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(db()))->Find(8);
        const QString segundo = GeraContrato(db(), *js, m, Agora.date(), home.path());
        EXPECT_EQ(segundo, home.filePath(u"Docs/%1-JS COMERCIO.%2"_s.arg(m.AUTOCOD()).arg(ext)));
        const QStringList q = paragrafos(segundo);
        EXPECT_TRUE(q.contains(u"opPNEUSsim: X"_s));
        // The value is empty, and both forms are accepted because the blank after the colon may or
        // may not survive.
        EXPECT_TRUE(q.contains(u"opPNEUSnao: "_s) || q.contains(u"opPNEUSnao:"_s));
        EXPECT_TRUE(q.contains(u"op0nao: <op0nao>"_s));
        // Written again, the document replaces the one there.
        EXPECT_EQ(GeraContrato(db(), *js, m, Agora.date(), home.path()), segundo);
    }
    // With no "Docs" directory at all the result is an empty path, not an error.
    QTemporaryDir vazio;
    auto cli = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(db()))->Find(7);
    TT_LOCACAO l = contrato();
    EXPECT_TRUE(GeraContrato(db(), *cli, l, Agora.date(), vazio.path()).isEmpty()) << "no template";
}

TEST_P(LocacaoTest, AnImovelContractLeavesTheVehiclePlaceholdersEmpty)
{
    // Property 1 of the kind IMÓVEL. Car 1 has the same code, so a vehicle looked up without
    // regard to the kind would bring REBOQUE 500 into the document.
    TT_LOCACAO l = contrato(7, 1, u"IMÓVEL"_s);
    GravarLocacao(db(), l, {});
    auto cli = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(db()))->Find(7);
    const Substituicoes v = ValoresDoContrato(db(), l, *cli, Agora.date());
    // The keys carry their angle brackets, as in the template. A key that is absent gives
    // "(ausente)", not an empty text.
    const auto valor = [&v](const QString &de) {
        for (const auto &[k, x] : v)
            if (k == de)
                return x;
        return u"(ausente)"_s;
    };
    EXPECT_EQ(valor(u"<produto>"_s), QString());
    EXPECT_EQ(valor(u"<placa>"_s), QString());
    // Vehicle amounts become "0,00" where the texts become empty.
    EXPECT_EQ(valor(u"<capacidade>"_s), u"0,00"_s);
    EXPECT_EQ(valor(u"<multalavagem>"_s), u"0,00"_s);
    EXPECT_EQ(valor(u"<valordevenda>"_s), u"0,00"_s);
    EXPECT_EQ(valor(u"<cor>"_s), QString());
    EXPECT_EQ(valor(u"<chassi>"_s), QString());
    // A document stored with its punctuation is laid out from its digits,
    // not garbled as a CNPJ of 14 characters; one of no known length is empty.
    const struct
    {
        // What is stored for the customer, then what the document must show.
        const char *guardado, *escrito;
    } documentos[] = {{"123.456.789-09", "123.456.789-09"}, {"12345678909", "123.456.789-09"},
                      {"04.252.011/0001-10", "04.252.011/0001-10"}, {"12345", ""}};
    for (const auto &d : documentos) {
        // Only the copy in memory changes; the customer's row keeps its CPF.
        TT_CLI outro = *cli;
        outro.SetCNPJ_CPFCLI(QString::fromLatin1(d.guardado));
        const Substituicoes w = ValoresDoContrato(db(), l, outro, Agora.date());
        for (const auto &[k, x] : w)
            if (k == u"<cpflocatario>"_s)
                EXPECT_EQ(x, QString::fromLatin1(d.escrito)) << d.guardado;
    }
}

// Settlement.

struct Pagamento
{
    int cdtpg;
    // Text in the form Dinheiro reads, with a comma before the cents.
    const char *valor;
    int parcelas;
};

// Walks the whole settlement: the amount due, the panel, the rows at the till, the titles and the
// status. The due amount is 5 days at 20 less nothing received, so 100, paid as 60 in cash and 40
// by card in two instalments.
TEST_P(LocacaoTest, SettlementOfAHundred)
{
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {});
    const Currency devido = ValorDevido(*QtdDoContrato(l.TIPOLOCACAO(), l.DTINICIO(), l.DTFINAL()), l.PRECO(),
                                        RecebidoDaLocacao(db(), n), l.DTINICIO(), l.DTFINAL());
    ASSERT_EQ(devido, Dinheiro("100"));
    PainelDeQuitacao painel(devido, 1, 6, Currency());
    // Conferir returns a refusal or nothing, and Aceitar records the line. They are called in this
    // order for each payment because the limits depend on what was already accepted.
    for (const Pagamento &p : {Pagamento{1, "60", 0}, Pagamento{2, "40", 2}}) {
        ASSERT_FALSE(painel.Conferir(tipo(p.cdtpg), Dinheiro(p.valor)));
        painel.Aceitar(tipo(p.cdtpg), Dinheiro(p.valor), p.parcelas);
    }
    ASSERT_TRUE(painel.completo());
    // The last argument says the payment is complete, which moves the contract to status Q and
    // fills DTPAGAMENTO. With false the contract stays open.
    GravarQuitacao(db(), caixa(), n, painel.linhas(), true);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'L' AND NRCX = 12 AND CDFPG = 5"_s, {n}),
              2);
    EXPECT_EQ(RecebidoDaLocacao(db(), n), Dinheiro("100"));
    // Only the card line makes titles: 40 in two parts gives 20 each, for the card's customer 77.
    // The observation still names customer 7, who rented.
    QSqlQuery t = db().exec(u"SELECT NRTIT, SEQTIT, VALTIT, CODCLI, LOCACAO, GERADOPOR, VENTIT, OBSTIT FROM T_REC "
                            "ORDER BY SEQTIT"_s);
    QList<int> seq;
    QVariant nrtit;
    while (t.next()) {
        seq << t.value(1).toInt();
        if (nrtit.isValid())
            EXPECT_EQ(t.value(0).toInt(), nrtit.toInt()) << "the instalments of a line share their number";
        nrtit = t.value(0);
        EXPECT_EQ(Currency::fromVariant(t.value(2)), Dinheiro("20"));
        EXPECT_EQ(t.value(3).toInt(), 77);
        EXPECT_EQ(t.value(4).toLongLong(), n);
        EXPECT_EQ(t.value(5).toString(), u"LO"_s);
        EXPECT_EQ(t.value(7).toString(), u"PED.:7-MARIA DA SILVA"_s);
    }
    // Releases the result set before the session runs further queries.
    t.finish();
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as separating macro arguments.
    EXPECT_EQ(seq, (QList<int>{1, 2}));
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"Q"_s);
    EXPECT_EQ(db().scalar(u"SELECT DTPAGAMENTO FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toDateTime().date(),
              Agora.date());
}

// The panel starts at 100 due with a customer balance of 30, and each kind of payment has its own
// limit.
TEST_P(LocacaoTest, PanelRefusals)
{
    PainelDeQuitacao painel(Dinheiro("100"), 1, 6, Dinheiro("30"));
    // A card may not exceed what is still due. The refusal carries both the message and the amount
    // to offer instead, here 100,00.
    const auto r = painel.Conferir(tipo(2), Dinheiro("150"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, u"Valor máximo para este tipo de pagamento: R$ 100,00"_s);
    EXPECT_EQ(r->valor, u"100,00"_s);
    EXPECT_FALSE(painel.Conferir(tipo(1), Dinheiro("150"))) << "cash may pay more: the excess is change";
    EXPECT_TRUE(painel.Conferir(tipo(4), Dinheiro("10"))) << "a type of no known kind is refused";
    // Type 6 is not seeded, so a copy of the cash type is given the code that the panel knows as
    // the balance.
    TipoDePagamento saldo = tipo(1);
    saldo.cdtpg = 6;
    // The balance check tolerates one cent: with 30,00 available, 30,01 passes and 30,02 is
    // refused.
    const auto s = painel.Conferir(saldo, Dinheiro("30,02"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mensagem, u"Saldo Insuficiente para o Tipo de Pagamento Escolhido!"_s);
    EXPECT_EQ(s->valor, u"30,00"_s);
    EXPECT_FALSE(painel.Conferir(saldo, Dinheiro("30,01")));
    painel.Aceitar(tipo(1), Dinheiro("60"), 0);
    EXPECT_EQ(painel.diferenca(), Dinheiro("40"));
    // After 60 only 40 is missing, so 50 in cash completes the payment and leaves 10 of change.
    painel.Aceitar(tipo(1), Dinheiro("50"), 0);
    EXPECT_TRUE(painel.completo());
    EXPECT_EQ(painel.troco(), Dinheiro("10"));
    EXPECT_EQ(painel.linhas().last().valor, Dinheiro("40")) << "the cash line records the rest, not the change";
}

// A partial payment is kept although the contract stays open. The next amount due is computed from
// what was recorded: 5 times 20 less 60 is 40.
TEST_P(LocacaoTest, LeavingWithYesRecordsThePaymentAndTheNextOpeningAsksTheRest)
{
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {});
    PainelDeQuitacao painel(Dinheiro("100"), 1, 6, Currency());
    painel.Aceitar(tipo(1), Dinheiro("60"), 0);
    GravarQuitacao(db(), caixa(), n, painel.linhas(), false);
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"A"_s);
    EXPECT_EQ(ValorDevido(5, l.PRECO(), RecebidoDaLocacao(db(), n), l.DTINICIO(), l.DTFINAL()), Dinheiro("40"));
}

TEST_P(LocacaoTest, AFailureAtTheTitleLeavesNothing)
{
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {});
    // No condition is given, so the first title inserted fails. The cash line makes none, which
    // puts the failure at the card.
    injectFailure(db(), u"T_REC"_s, u"INSERT"_s);
    const QList<LinhaDePagamento> linhasPagas{{1, u"DINHEIRO"_s, 0, Dinheiro("60")},
                                              {2, u"CARTAO"_s, 2, Dinheiro("40")}};
    // A try block is used in place of EXPECT_THROW so that the text can be checked: the error has
    // to be the injected one and not some other failure.
    try {
        GravarQuitacao(db(), caixa(), n, linhasPagas, true);
        ADD_FAILURE() << "the settlement should fail";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"falha injetada"_s) || e.detail().contains(u"falha injetada"_s))
            << e.message().toStdString();
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_PGCAIXA"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"A"_s);
}

TEST_P(LocacaoTest, CardTitlesWithFeeAndDistinctNumbersAcrossTerminals)
{
    // The second contract takes the other customer and car 2, and is settled through another
    // session, as from a second terminal.
    TT_LOCACAO a = contrato(), b = contrato(8, 2);
    const qint64 na = GravarLocacao(db(), a, {});
    const qint64 nb = GravarLocacao(db(), b, {});
    auto outro = openSession();
    // The 300 goes beyond the contract's 100: GravarQuitacao records the lines it is given, while
    // the limits belong to the panel.
    GravarQuitacao(db(), caixa(), na, {{3, u"CARTAO TAXA"_s, 3, Dinheiro("300")}}, true);
    GravarQuitacao(*outro, caixa(), nb, {{3, u"CARTAO TAXA"_s, 3, Dinheiro("300")}}, true);
    QSqlQuery t = db().exec(u"SELECT VALTIT, VLDESC, VENTIT, CODCLI FROM T_REC WHERE LOCACAO = ? ORDER BY SEQTIT"_s, {na});
    QList<QDate> vencimentos;
    while (t.next()) {
        // Each instalment is 300 / 3 = 100. The 2 percent fee is 2, kept in VLDESC, and the title
        // is worth the remaining 98.
        EXPECT_EQ(Currency::fromVariant(t.value(0)), Dinheiro("98"));
        EXPECT_EQ(Currency::fromVariant(t.value(1)), Dinheiro("2"));
        EXPECT_EQ(t.value(3).toInt(), 99) << "no customer on the type: the configuration's";
        vencimentos << t.value(2).toDateTime().date();
    }
    t.finish();
    // Steps of INTDIASCART, 30 days, counted from 10 January and not calendar months: 9 February,
    // 10 March, 9 April.
    EXPECT_EQ(vencimentos, (QList<QDate>{QDate(2024, 2, 9), QDate(2024, 3, 10), QDate(2024, 4, 9)}));
    // Six titles but two numbers, one for each settlement.
    EXPECT_EQ(linhas(u"SELECT COUNT(DISTINCT NRTIT) FROM T_REC"_s), 2);
}

TEST_P(LocacaoTest, CancellingTheContractCancelsItsTitlesTogether)
{
    TT_LOCACAO l = contrato();
    const qint64 n = GravarLocacao(db(), l, {});
    GravarQuitacao(db(), caixa(), n, {{2, u"CARTAO"_s, 2, Dinheiro("100")}}, true);
    // Blocks the change of the titles, so the contract must keep status Q: it may not be cancelled
    // while its titles stay open.
    injectFailure(db(), u"T_REC"_s, u"UPDATE"_s);
    EXPECT_THROW(CancelarLocacao(db(), n), Error);
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"Q"_s);
    // The failure has to be lifted before the second attempt, which updates the same table.
    removeInjectedFailure(db(), u"T_REC"_s);
    CancelarLocacao(db(), n);
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = ?"_s, {n}).toString(), u"C"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C' AND OBSTIT = 'Locação cancelada'"_s), 2);
    EXPECT_EQ(RecebidoDaLocacao(db(), n), Dinheiro("100")) << "the payments stay recorded";
}

// gtest runs TEST_P cases only for a suite that has been given parameters, so another fixture with
// such cases would need its own instantiation.
VX_DB_TEST_SUITE(LocacaoTest);

} // namespace
} // namespace vx::test
