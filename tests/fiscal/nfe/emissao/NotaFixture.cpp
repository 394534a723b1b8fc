/*
 * Seeds a small invoice database and builds the rules object that the invoice tests drive. Seeding
 * commits the register rows, then creates the register reader, the rules over it, the company
 * record and a first customer in SP. From there the helpers work on that one rules object: they
 * swap its customer or company after writing to the tables, or append a row and post it. Seeding
 * must therefore run before any helper that reaches the rules.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"

using namespace Qt::StringLiterals;

namespace vx::test {

void NotaTest::semear()
{
    Session &s = db();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, FANTEMP, CNPJEMP, ESTEMP, ALIQINTERNA, REGFISC, INDUSTRIA, "
              "IMPINCENTIV, IMPSUBS, SERIENFE, MODELO) VALUES (1, 'LOJA', 'LOJA', '12345678000195', 'SP', 18, 'LR', "
              "'N', 'N', 'N', '1', 55)"_s);
    // ICMS_L and ICMS_F are the rates inside and outside the company's state: with '000', a row
    // for SP gets 18 and one for MG, when ICMS-ST is calculated, 12.
    const QString cst = u"INSERT INTO T_CST (CODCST, DECST, ICMS_L, ICMS_F, PERSUBSTRIB, CFOPINT, CFOPEXT, REDUZBC) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    s.command(cst, {u"000"_s, u"TRIBUTADA"_s, 18, 12, 0, u"5102"_s, u"6102"_s, u"N"_s});
    s.command(cst, {u"020"_s, u"REDUCAO"_s, 12, 12, 0, u"5102"_s, u"6102"_s, u"S"_s});
    s.command(cst, {u"060"_s, u"ST"_s, 0, 0, 0, u"5405"_s, u"6404"_s, u"N"_s});
    // The 40 is the margin behind the ICMS-ST figures: 200,00 × 1,40 = 280 of base, 280 × 18 % =
    // 50,40, less the row's own 36,00 leaves 14,40.
    s.command(cst, {u"010"_s, u"COM ST"_s, 18, 12, 40, u"5401"_s, u"6401"_s, u"N"_s});
    // The operations of taxed goods carry their ICMS rate; those of goods with the tax already paid do not.
    const QString cfop =
        u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, CFOP1, ICMSCFOP) VALUES (?, ?, ?, 'N', ?, ?)"_s;
    // QByteArray makes == compare the text; between two const char * it would compare addresses.
    for (const char *c : {"5102", "6102", "5405", "6404", "5401", "6401", "3102", "6107"})
        s.command(cfop, {QString::fromLatin1(c), u"VENDA "_s + QString::fromLatin1(c), c[0] == '3' ? u"E"_s : u"S"_s,
                         u"LINHA "_s + QString::fromLatin1(c), QByteArray(c) == "5405" || QByteArray(c) == "6404" ? 0 : 18});
    // The 7 reduces the base of a '020' row: 100,00 × 7 / 12 = 58,3333.
    s.command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('11111111', 'REDUZIDA', 7), "
              "('22222222', 'CHEIA', 0)"_s);
    const QString it = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, CUSTO, PESOBR, CLASFIS, "
                       "CODNCM, ATIVOSN, SERVICOSN, PERCIPI, VALCMP) VALUES (?, 1, ?, 'UN', ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?)"_s;
    // The repeated blanks are deliberate test data: a new row must show the description with
    // single ones.
    s.command(it, {1, u"PARAFUSO  SEXTAVADO   AÇO"_s, u"000"_s, u"100.00"_s, u"80.00"_s, u"2.5"_s, u"22222222"_s,
                   u"22222222"_s, u"N"_s, 0, u"70"_s});
    s.command(it, {2, u"ARRUELA"_s, u"020"_s, u"50.00"_s, u"40.00"_s, u"1"_s, u"11111111"_s, u"11111111"_s, u"N"_s, 0,
                   u"30"_s});
    s.command(it, {3, u"REFRIGERANTE"_s, u"060"_s, u"10.00"_s, u"6.00"_s, u"1"_s, u"22222222"_s, u"22222222"_s,
                   u"N"_s, 0, u"5"_s});
    s.command(it, {4, u"MONTAGEM"_s, u"000"_s, u"30.00"_s, u"0"_s, u"0"_s, u"22222222"_s, u"22222222"_s, u"S"_s, 0,
                   u"0"_s});
    s.command(it, {5, u"MOTOR"_s, u"010"_s, u"200.00"_s, u"150.00"_s, u"10"_s, u"22222222"_s, u"22222222"_s, u"N"_s,
                   10, u"120"_s});
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF, ICMS, FCP) VALUES (1, 'SP', 'SAO PAULO', 18, 0), "
              "(2, 'MG', 'MINAS GERAIS', 18, 2), (3, 'AM', 'AMAZONAS', 20, 0)"_s);
    s.command(u"INSERT INTO T_FPGTO (DEFPG) VALUES ('30 DIAS'), (' A VISTA'), ('A vista cartão')"_s);
    tx.commit();
    m_cadastros = std::make_unique<nfe::CadastrosDaNota>(s);
    // The rules are built over *m_cadastros, so the reader has to exist first and be the same one
    // usarCliente searches.
    m_regras = std::make_unique<nfe::RegrasDaNota>(*m_cadastros);
    m_regras->empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
    m_regras->estado.empresaDoPedido = 1;
    usarCliente(inserirCliente(u"SP"_s));
}

nfe::RegrasDaNota &NotaTest::regras() { return *m_regras; }

void NotaTest::usarCliente(int cdcli) { m_regras->cliente = m_cadastros->BuscarCliente(cdcli); }

int NotaTest::inserirCliente(const QString &uf, const QVariantMap &extras)
{
    // Each call takes the next code, so a test can insert one customer per case without a key
    // collision.
    const int codigo = ++m_proximoCliente;
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, ESTCLI, CIDCLI, ENDCLI, BAICLI, CNPJ_CPFCLI, "
                 "INSC_RGCLI) VALUES (?, 1, ?, 'J', ?, 'CIDADE', 'RUA A', 'CENTRO', '11222333000181', '123456')"_s,
                 {codigo, u"CLIENTE "_s + QString::number(codigo), uf});
    // A placeholder binds values, not column names, so each key goes into the statement as text
    // and must be a T_CLI column.
    for (auto it = extras.begin(); it != extras.end(); ++it)
        db().command(u"UPDATE T_CLI SET "_s + it.key() + u" = ? WHERE CDCLI = ?"_s, {it.value(), codigo});
    return codigo;
}

void NotaTest::alterarEmpresa(const QVariantMap &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        db().command(u"UPDATE T_EMP SET "_s + it.key() + u" = ? WHERE CDEMP = 1"_s, {it.value()});
    // The updates change the table only; reading the record again brings them to the rules.
    m_regras->empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
}

// Posts the row as new, which sets the quantity to 1 even when another was given: item 1 with "7"
// ends at 1 and 100,00. A refused post marks the test failed but still returns the index.
std::size_t NotaTest::incluirItem(int cditem, const QString &quantidade)
{
    nfe::ItemDaNota it;
    it.cditem = cditem;
    if (!quantidade.isEmpty())
        it.qtde = *Currency::parse(quantidade);
    m_regras->itens.push_back(it);
    const std::size_t i = m_regras->itens.size() - 1;
    EXPECT_TRUE(m_regras->GravarItem(i, true)) << "item " << cditem;
    return i;
}

// The row is neither appended nor posted, so its totals stay uncalculated.
nfe::ItemDaNota NotaTest::linha(const QString &qtde, const QString &p, const QString &picms) const
{
    nfe::ItemDaNota it;
    it.qtde = *Currency::parse(qtde);
    it.preco = *nfe::Decimal::parse(QString(p).replace(u',', u'.'));
    it.picms = *Currency::parse(picms);
    it.cfop = u"5102"_s;
    it.codcst = u"000"_s;
    return it;
}

Currency NotaTest::money(const char *texto) { return *Currency::parse(QString::fromUtf8(texto)); }

nfe::Decimal NotaTest::preco(const char *texto)
{
    return *nfe::Decimal::parse(QString::fromUtf8(texto).replace(u',', u'.'));
}

} // namespace vx::test
