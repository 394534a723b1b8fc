/*
 * These tests seed one sales order, export it to a fixed-width text file and compare names, bytes
 * and columns with what is expected. Database-backed cases go through ExportacaoDoPedido, either
 * writing a file with Gerar or taking the lines alone from Linhas, while the plain cases at the
 * end drive the shared field table directly. Both halves read lines back with LerLinha, so writer
 * and reader are held to the same columns. The fixture must point VENDRIX_HOME at its temporary
 * folder before Gerar is called, since the file is expected there.
 */
#include "core/db/Session.h"
#include "tests/support/GoldenFolder.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/ExportacaoDoPedido.h"
#include "stock/purchasing/ArquivoTxtDoPedido.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;
namespace Arquivo = vx::stock::ArquivoTxtDoPedido;

namespace vx::test {
namespace {

// The path is joined to the macro as adjacent literals, so VX_CONSULTATION_TEST_DATA has to expand
// to a quoted string.
QString dados(const QString &caso)
{
    return QStringLiteral(VX_CONSULTATION_TEST_DATA "/") + caso;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two reads must first assert that one of them holds something.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Order 2001 of company 1 for customer 10: product 12 on two lines, product
// 14 (no CEST, no prices) on one, and a returned line of product 15 whose
// supplier, group and tax code must not travel.
class ExportacaoDoPedidoTest : public ConsultaDbTest
{
protected:
    void SetUp() override
    {
        ConsultaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, not this one.
        // Without this check the seeding would go on with a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        Transaction tx(s);
        // The customer row must already exist, as this only updates it. The values are awkward on
        // purpose: accents, leading blanks in FANTCLI, and a CR LF inside the address that would
        // break the line in two if it were written as it is.
        s.command(u"UPDATE T_CLI SET DECLI = ?, FANTCLI = ?, ENDCLI = ?, NUMCLI = '120', CEPCLI = '69050-000', "
                  "BAICLI = 'CENTRO', CIDCLI = 'MANAUS', ESTCLI = 'AM', CONTATO = 'MARIA', DDDCLI = '92', "
                  "FONECLI = '32345678', EMAILCLI = 'joao@example.com', CNPJ_CPFCLI = '12345678909', "
                  "INSC_RGCLI = '1234567' WHERE CDCLI = 10 AND CDEMP = 1"_s,
                  {u"JOÃO DA SILVA ÁGUA & CIA"_s, u"  ÁGUA BOA"_s, u"AVENIDA\r\nEDUARDO RIBEIRO"_s});
        // Supplier 8, like group 4, sub-group 6 and tax code 060 below, is reached only through
        // product 15, so any of them in the output means the returned line was followed.
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, FANT, ENDFOR, CEPFOR, BAIFOR, CIDFOR, ESTFOR, REPRES, "
                  "DDDFOR, FONEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                  "(7, 1, 'FORNECEDOR AÇÚCAR E CIA LTDA', 'AÇÚCAR', 'RUA DAS FLORES', '01001-000', 'SÉ', "
                  "'SÃO PAULO', 'SP', 'JOSÉ', '11', '30000000', '11222333000181', '110042490114'), "
                  "(8, 1, 'OUTRO FORNECEDOR', '', '', '', '', '', '', '', '', '', '', '')"_s);
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (3, 'MERCEARIA', 'S'), (4, 'LIMPEZA', 'S')"_s);
        s.command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (5, 3, 'GRÃOS'), (6, 4, 'SABÕES')"_s);
        s.command(u"INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDSBGRUIT) VALUES (9, 'ARROZ BRANCO', 5)"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_F, ICMS_L, TXTL1, TXTL2, PAGIMP, CFOPEXT, CFOPINT, "
                  "PERSUBSTRIB) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 12, 18, 'TEXTO FISCAL', '', 'S', '6102', "
                  "'5102', 0), ('060', 'ICMS COBRADO ANTERIORMENTE', 0, 0, '', '', 'N', '6405', '5405', 35.5)"_s);
        s.command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS, VALORPERCENTUAL) VALUES "
                  "('10063021', 'ARROZ SEMIBRANQUEADO OU BRANQUEADO', 10, 4.5)"_s);
        const QString produto =
            u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, DEFAT, CDFOR, EMPFOR, CDGRUIT, SUBGRU, FAMILIAIT, CODCST, "
            "CLASFIS, QTEMBITEM, EMINITEM, PESOBR, COD_DO_FAB, BARCODEIT, NEGATIVO, ATIVOPROD, ATIVOSN, PEDCOMPLSN, "
            "VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, CEST) VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, 'N', 'S', 'S', 'N', ?, ?, ?, ?, ?, ?)"_s;
        s.command(produto, {12, u"ARROZ"_s, u"ARROZ BRANCO TIPO 1 PACOTE 5 KG"_s, 7, 3, 5, 9, u"000"_s,
                            u"10063021"_s, 10, u"2.5"_s, 5, u"AR-5"_s, u"7891000000012"_s, u"4.5"_s, u"5.25"_s,
                            10, 8, 9, u"1234567"_s});
        // Null variants bind as SQL NULL, so this product exercises a missing family,
        // classification, maker's code, bar code, prices and CEST all at once.
        s.command(produto, {14, u"FEIJAO"_s, u"FEIJÃO CARIOCA"_s, 7, 3, 5, QVariant(), u"000"_s, QVariant(), 1,
                            0, u"1.05"_s, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant()});
        s.command(produto, {15, u"SABAO"_s, u"SABÃO"_s, 8, 4, 6, QVariant(), u"060"_s, QVariant(), 1, 0, 0,
                            QVariant(), QVariant(), 1, 1, 2, 1, 1, QVariant()});
        s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, CDVEN_V, CDTPG_V, "
                  "CDFPG_V, TOTVEN_V) VALUES (500, 2001, 1, 10, 1, 'A', 3, 1, 1, 0)"_s);
        const QString linha = u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, "
                              "UNDITEM_IV, MARCA_IV, PRECPRA_IV, QTDESOL_IV, ST) VALUES (?, 2001, 1, ?, 1, ?, ?, ?, "
                              "?, ?, ?)"_s;
        s.command(linha, {9001, 12,
                          u"ARROZ BRANCO TIPO 1 PACOTE DE CINCO QUILOS DA MARCA PREFERID"_s, u"PCT"_s,
                          u"BOM\tGRÃO"_s, 10, 2, u"S"_s});
        // ST is NULL here, yet the line still counts as active: the reference test expects three
        // item lines, which are 9001, 9002 and 9003. Only 9004, with ST 'E', stays out.
        s.command(linha, {9002, 14, u"FEIJÃO CARIOCA"_s, u"KG"_s, QVariant(), u"7.9"_s, u"1.5"_s, QVariant()});
        s.command(linha, {9003, 12, u"ARROZ BRANCO"_s, u"PCT"_s, QVariant(), u"9.5"_s, 3, u"S"_s});
        s.command(linha, {9004, 15, u"SABÃO"_s, u"UN"_s, QVariant(), 2, 1, u"E"_s});
        tx.commit();
        // The first and second values are the order and its company, then come customer 10, the
        // customer's company and seller 3. The file name ends in 000003 because of that last one.
        m_pedido = {2001, 1, 10, 1, 3};
        qputenv("VENDRIX_HOME", m_home.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so leaving it set would send later tests to a
        // folder that is deleted with this fixture.
        qunsetenv("VENDRIX_HOME");
        ConsultaDbTest::TearDown();
    }

    PedidoParaExportar m_pedido;
    QTemporaryDir m_home;
};

// The order is exported with and without prices, and each result is compared with its reference
// file before being read back field by field.
TEST_P(ExportacaoDoPedidoTest, ArquivoIgualAoDeReferencia)
{
    // The punctuated number must come out as bare digits at the start of the name: 12345678000195,
    // then order 00002001, company 00000001 and seller 000003.
    const QString cnpj = u"12.345.678/0001-95"_s;
    const QString nome = u"123456780001950000200100000001000003.txt"_s;
    // The name does not tell the two variants apart, so the second pass writes over the first
    // one's file. That is why the bytes are read and compared inside the loop.
    for (const auto &[caso, comPrecos] : {std::pair{u"arquivo/pedido_com_precos"_s, true}, std::pair{u"arquivo/pedido_sem_precos"_s, false}}) {
        SCOPED_TRACE(caso.toStdString());
        const QString caminho = ExportacaoDoPedido(db()).Gerar(m_pedido, comPrecos, cnpj);
        EXPECT_EQ(QFileInfo(caminho).fileName(), nome);
        EXPECT_EQ(QFileInfo(caminho).absolutePath(), QDir(m_home.path()).absolutePath());
        const QByteArray escrito = ler(caminho);
        const QString referencia = dados(caso) + u"/"_s + nome;
        compareWithGolden(referencia, escrito);
        // Read back through the shared field table.
        const QStringList linhas = QStringDecoder("windows-1252").decode(escrito).operator QString().split(u"\r\n"_s);
        ASSERT_GE(linhas.size(), 2);
        EXPECT_TRUE(linhas.last().isEmpty()); // CR LF after the last line too
        const QVariantMap cliente = Arquivo::LerLinha(linhas.first());
        EXPECT_EQ(cliente.value(u"decli"_s).toString(), u"JOÃO DA SILVA ÁGUA & CIA"_s);
        // Each control character turns into one blank, so the CR LF in the address reads back as
        // two spaces.
        EXPECT_EQ(cliente.value(u"endcli"_s).toString(), u"AVENIDA  EDUARDO RIBEIRO"_s);
        int itens = 0;
        // The last piece of the split is the empty text after the final CR LF, so it is left out
        // of the count.
        for (const QString &l : linhas.mid(0, linhas.size() - 1))
            if (l.startsWith(u"008"_s)) {
                ++itens;
                // Leaving out the prices shortens an item line by 60 columns, from 652 to 592.
                EXPECT_EQ(l.size(), comPrecos ? 652 : 592);
            }
        EXPECT_EQ(itens, 3);
    }
}

TEST_P(ExportacaoDoPedidoTest, CodigoLargoDemaisRecusadoSemTocarNoArquivo)
{
    const QString caminho = ExportacaoDoPedido(db()).Gerar(m_pedido, true, u"12345678000195"_s);
    const QByteArray antes = ler(caminho);
    // Without this, a first export that wrote nothing would make the closing comparison pass on
    // two empty arrays.
    ASSERT_FALSE(antes.isEmpty());
    // The product code has six columns in the file, so 1234567 does not fit, and cutting it would
    // name another product.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (1234567, 1, 'LONGO')"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV) "
                 "VALUES (9005, 2001, 1, 1234567, 1, 1)"_s);
    try {
        ExportacaoDoPedido(db()).Gerar(m_pedido, true, u"12345678000195"_s);
        // Reached only if nothing was thrown. The failure is not fatal, so the file comparison
        // below still runs.
        ADD_FAILURE() << "o código de sete dígitos passou";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"Registro 008"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"cditem_iv"_s)) << e.message().toStdString();
    }
    // The refusal has to come before the earlier export is touched, so its bytes must be
    // unchanged.
    EXPECT_EQ(ler(caminho), antes);
}

// With each order line returned, no product is left to bring in suppliers, groups or tax codes, so
// only the customer record remains: 001 followed by customer 10 as 000010.
TEST_P(ExportacaoDoPedidoTest, PedidoSemLinhasAtivasSoLevaOCliente)
{
    db().command(u"UPDATE T_ITSVEN SET ST = 'E' WHERE NRVEN_IV = 2001"_s);
    const QStringList linhas = ExportacaoDoPedido(db()).Linhas(m_pedido, true);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().startsWith(u"001000010"_s));
}

TEST_P(ExportacaoDoPedidoTest, FamiliaLevaOSeuGrupoEClienteASuaEmpresa)
{
    // The family's own group (4) differs from the group of its sub-group
    // (3), and the customer is registered by company 2, not by the order's.
    db().command(u"UPDATE T_FAMILIAIT SET CDGRUIT = 4 WHERE CDFAMIT = 9"_s);
    db().command(u"UPDATE T_CLI SET CDEMP = 2 WHERE CDCLI = 10"_s);
    PedidoParaExportar pedido = m_pedido;
    // The customer row was just moved to company 2, so the request must name that company too; the
    // stored order still has EMPCLI 1.
    pedido.empresaDoCliente = 2;
    const QStringList linhas = ExportacaoDoPedido(db()).Linhas(pedido, false);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(Arquivo::LerLinha(linhas.first()).value(u"decli"_s).toString(), u"JOÃO DA SILVA ÁGUA & CIA"_s);
    QStringList familias;
    for (const QString &l : linhas)
        if (l.startsWith(u"005"_s))
            familias << l.left(21);
    // The 21 characters are record 005, group 000004, sub-group 000005 and family 000009. There is
    // one such line although product 12 stands on two order lines, and product 14 adds none
    // because it has no family.
    EXPECT_EQ(familias, QStringList{u"005000004000005000009"_s});
}

// A product weighed to the gram past the weight's five places (12,345 kg)
// still lets the order go: the file carries the weight cut to its field, as
// the receiving store reads it, and the other products' weights whole.
TEST_P(ExportacaoDoPedidoTest, PesoComMaisCasasQueOCampoSaiCortado)
{
    db().command(u"UPDATE T_ITENS SET PESOBR = 12.345 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    const QString caminho = ExportacaoDoPedido(db()).Gerar(m_pedido, false, u"12345678000195"_s);
    const QStringList linhas =
        QStringDecoder("windows-1252").decode(ler(caminho)).operator QString().split(u"\r\n"_s, Qt::SkipEmptyParts);
    QMap<QString, QStringList> pesos;
    for (const QString &l : linhas)
        if (l.startsWith(u"008"_s)) {
            EXPECT_EQ(l.size(), 592);
            // The weight sits in columns 403 to 407. LerLinha returns it without its padding, so
            // the blanks are put back before comparing with the raw slice.
            EXPECT_EQ(l.mid(402, 5), Arquivo::LerLinha(l).value(u"pesobr"_s).toString().leftJustified(5, u' '));
            pesos[l.mid(3, 6)] << Arquivo::LerLinha(l).value(u"pesobr"_s).toString();
        }
    EXPECT_EQ(pesos.value(u"000014"_s), QStringList{u"12,34"_s});
    // Product 12 is on two order lines, hence two equal weights under one key.
    EXPECT_EQ(pesos.value(u"000012"_s), (QStringList{u"5"_s, u"5"_s}));
}

// GoogleTest runs TEST_P bodies only once their suite is instantiated. The cases below are plain
// TESTs and need no database.
VX_DB_TEST_SUITE(ExportacaoDoPedidoTest);

// Positions count from 1, and each field must start where the previous one ended: degru starts at
// column 10 and is 30 wide, so the next field of record 003 starts at 40. The table must therefore
// list a record's fields in column order.
TEST(ArquivoTxtDoPedido, TabelaDeCamposContiguaENoComprimentoDeCadaRegistro)
{
    const QList<std::pair<QString, int>> comprimentos = {{u"001"_s, 393}, {u"002"_s, 393}, {u"003"_s, 40},
                                                         {u"004"_s, 60},  {u"005"_s, 66},  {u"006"_s, 140},
                                                         {u"007"_s, 277}, {u"008"_s, 652}};
    for (const auto &[registro, comprimento] : comprimentos) {
        int proxima = 1;
        for (const Arquivo::Campo &c : Arquivo::Campos())
            if (QLatin1String(c.registro) == registro) {
                EXPECT_EQ(c.posicao, proxima) << c.registro << " " << c.nome;
                // The next start is taken from the field's own position rather than from the
                // expected one, so a single gap is reported once and not again for each field
                // after it.
                proxima = c.posicao + c.largura;
            }
        // After the last field proxima is one past the end of the line, hence the minus one.
        EXPECT_EQ(proxima - 1, comprimento) << registro.toStdString();
        EXPECT_EQ(Arquivo::Linha(registro, {}).size(), comprimento);
    }
    EXPECT_EQ(Arquivo::Linha(u"008"_s, {}, false).size(), 592);
}

TEST(ArquivoTxtDoPedido, CamposRecusamOQueDeslocariaALinha)
{
    // A number wider than its field loses the decimals past the width, as
    // the layout cuts it; one whose whole part does not fit would read back
    // as another number, so it is refused like a code.
    struct Caso
    {
        const char *registro, *campo;
        QVariant valor;
        bool recusa;
        QString campoLido; // the field as written, when it is written
    };
    // In the twelve-column quantity, 12345678901.5 has eleven whole digits, so the cut falls right
    // after the comma; the comma is dropped and a blank fills its place. A minus sign takes a
    // column too, so -12345 needs six and is refused in the five of the weight.
    const Caso casos[] = {
        {"003", "cdgru", 999999, false, u"999999"_s},
        {"003", "cdgru", 1000000, true, {}},
        {"003", "cdgru", -1, true, {}},
        {"006", "icms_f", u"12.5"_s, false, u"12,5 "_s},
        {"006", "icms_f", u"123.45"_s, false, u"123,4"_s},
        {"006", "icms_f", u"123456"_s, true, {}},
        {"008", "pesobr", u"12.345"_s, false, u"12,34"_s},
        {"008", "pesobr", u"1.2345"_s, false, u"1,234"_s},
        {"008", "pesobr", u"-12.345"_s, false, u"-12,3"_s},
        {"008", "pesobr", u"1234.5"_s, false, u"1234 "_s}, // no comma left dangling
        {"008", "pesobr", u"99999"_s, false, u"99999"_s},
        {"008", "pesobr", u"123456"_s, true, {}},
        {"008", "pesobr", u"-1234.5"_s, false, u"-1234"_s},
        {"008", "pesobr", u"-12345"_s, true, {}},
        {"008", "qtdesol_iv", u"123456789.5"_s, false, u"123456789,5 "_s},
        {"008", "qtdesol_iv", u"12345678901.5"_s, false, u"12345678901 "_s},
        {"008", "qtdesol_iv", u"1234567890123"_s, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor.toString().toStdString());
        const QString registro = QString::fromLatin1(c.registro), nome = QString::fromLatin1(c.campo);
        const QVariantMap v = {{nome, c.valor}};
        if (c.recusa) {
            try {
                Arquivo::Linha(registro, v);
                ADD_FAILURE() << "passou";
            } catch (const Error &e) {
                EXPECT_TRUE(e.message().contains(u"campo %1"_s.arg(nome))) << e.message().toStdString();
            }
            // A refused value produces no line, so there are no columns to check.
            continue;
        }
        const QString linha = Arquivo::Linha(registro, v);
        EXPECT_EQ(linha.size(), Arquivo::Linha(registro, {}).size());
        for (const Arquivo::Campo &campo : Arquivo::CamposDoRegistro(registro, true))
            if (nome == QLatin1String(campo.nome)) {
                // The position counts from 1 and mid() from 0. The slice keeps its padding, which
                // is why campoLido is written at full width, while the LerLinha check below trims
                // it.
                EXPECT_EQ(linha.mid(campo.posicao - 1, campo.largura), c.campoLido);
            }
        EXPECT_EQ(Arquivo::LerLinha(linha).value(nome).toString(), c.campoLido.trimmed());
    }
    // Texts: control characters out, cut to the width, the "cut first"
    // fields cut before the blanks go.
    const QString l = Arquivo::Linha(u"003"_s, {{u"degru"_s, u"  LINHA\nQUEBRADA E MUITO MAIS LONGA QUE TRINTA"_s}});
    // The cut takes the first 30 characters, including the two leading blanks, and ends after
    // "MAIS ". Had the blanks gone first, "LO" from the next word would have fitted as well.
    EXPECT_EQ(l.mid(9, 30), u"LINHA QUEBRADA E MUITO MAIS "_s.leftJustified(30, u' '));
    EXPECT_EQ(Arquivo::Linha(u"001"_s, {{u"numcli"_s, u"   12"_s}}).mid(149, 10), u"12        "_s);
    EXPECT_EQ(Arquivo::Linha(u"008"_s, {{u"cest"_s, u"1234567"_s}}).right(10), u"1234567   "_s);
    // The decimal point becomes a comma and the trailing zeros go, so 10.5000 is written as 10,5.
    EXPECT_EQ(Arquivo::Linha(u"008"_s, {{u"precpra_iv"_s, u"10.5000"_s}}).mid(378, 12), u"10,5        "_s);
    EXPECT_THROW(Arquivo::NomeDoArquivo(u"1"_s, 123456789, 1, 1), Error);
    // After the 14 digits come the order in eight places, the company in eight and the seller in
    // six: 00000007, 00000001, 000012.
    EXPECT_EQ(Arquivo::NomeDoArquivo(u"12.345.678/0001-95"_s, 7, 1, 12), u"12345678000195000000070000000100001"
                                                                          "2.txt"_s);
}

// A letter the file's code page lacks is written as one "?" however the
// text holds it (a character beyond the basic plane takes two), so every
// line keeps its width in bytes and each field its columns.
TEST(ArquivoTxtDoPedido, LetraForaDaPaginaDeCodigoOcupaUmaPosicao)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // Each case gives a value, the column where its field starts, counted from 1, and the text
    // expected back. In the degru case, 29 letters and the emoji make 31 UTF-16 units for 30
    // columns, so a cut made before the replacement would leave half a character. In the last
    // case, 17 units must be joined into 14 letters.
    const struct
    {
        const char *regra, *registro, *campo;
        QString valor;
        int inicio;
        QString esperado; // the field as read back
    } casos[] = {
        {"beyond the basic plane, a field cut first", "001", "decli", u"JOSÉ "_s + emoji + u" SILVA"_s, 10,
         u"JOSÉ ? SILVA"_s},
        {"beyond the basic plane, at the field's end", "003", "degru", u"A"_s.repeated(29) + emoji, 10,
         u"A"_s.repeated(29) + u"?"_s},
        {"beyond the basic plane, a field trimmed first", "001", "numcli", u"  12"_s + emoji, 150, u"12?"_s},
        {"in the basic plane", "008", "deitem_iv", u"ARROZ \u0151 \u2192 BOM"_s, 44, u"ARROZ ? ? BOM"_s},
        // A letter and its accent held apart are the code page's one letter.
        {"an accent held apart from its letter", "001", "decli", u"JOSE\u0301 CONCEIC\u0327A\u0303O"_s, 10,
         u"JOSÉ CONCEIÇÃO"_s},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        const QString registro = QString::fromLatin1(c.registro);
        const QString linha = Arquivo::Linha(registro, {{QString::fromLatin1(c.campo), c.valor}});
        const QString caminho = pasta.filePath(u"pedido.txt"_s);
        Arquivo::Gravar(caminho, {linha});
        const QByteArray bytes = ler(caminho);
        const int largura = int(Arquivo::Linha(registro, {}).size());
        // The code page uses one byte per character, so the file must be the line's width plus two
        // bytes for CR LF. A shorter or longer file means some character was not written as
        // exactly one.
        ASSERT_EQ(bytes.size(), largura + 2) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const QString lida = QStringDecoder("windows-1252").decode(bytes.left(largura));
        const QVariantMap campos = Arquivo::LerLinha(lida);
        EXPECT_EQ(campos.value(QString::fromLatin1(c.campo)).toString(), c.esperado);
        // Reading the raw columns as well shows that the text starts at the field's first column,
        // which the trimmed value from LerLinha cannot tell.
        EXPECT_EQ(lida.mid(c.inicio - 1, int(c.esperado.size())), c.esperado);
    }
}

} // namespace
} // namespace vx::test
