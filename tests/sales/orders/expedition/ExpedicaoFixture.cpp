/*
 * Fills the test database with the small shop that the expedition tests share, and gives them
 * helpers to place orders and read single values. semear() writes the registers in one
 * transaction, with fixed codes that the tests then use as plain numbers. pedido() builds on those
 * rows: its orders refer to the seeded salesperson, payment condition and products, so it can only
 * be called after the seed. separado(), contar() and texto() read back what the code under test
 * has written.
 */
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/PasswordHash.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

// Hashing is slow on purpose; the fixture makes each hash once per run.
const QString &hashDe(const QString &senha)
{
    // Static, so it lasts for the whole run and serves every test. The reference returned points
    // into this hash, which may move its entries when it grows, so use it before calling the
    // function again.
    static QHash<QString, QString> feitos;
    auto it = feitos.find(senha);
    if (it == feitos.end())
        it = feitos.insert(senha, PasswordHash::hash(senha));
    return *it;
}

} // namespace

// Parents are written before the rows that name them: city, route and zone come before the
// districts. A suite with needs of its own overrides this and calls it first.
void ExpedicaoTest::semear()
{
    Session &s = db();
    // The commit is the last line, so the seed takes effect as a whole.
    Transaction tx(s);
    s.command(u"INSERT INTO t_emp (cdemp, deemp, apelido, cepemp, numemp, matriz) VALUES "
              "(1, 'LOJA CENTRO LTDA', 'LOJA CENTRO', '80000-000', '100', 'S'), "
              "(2, 'DEPOSITO LTDA', 'DEPOSITO', '80000-000', '100', 'N'), "
              "(3, 'FILIAL NORTE LTDA', 'FILIAL', '81000-000', '7', 'N')"_s);
    s.command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'CURITIBA', 'PR')"_s);
    s.command(u"INSERT INTO t_rota (codrota, descrota) VALUES (1, 'NORTE'), (2, 'SUL')"_s);
    s.command(u"INSERT INTO t_zona (codzona, codrota, desczona) VALUES (1, 1, 'Z-CENTRO'), (2, 2, 'Z-BATEL')"_s);
    // These rows tie the chain together: CENTRO belongs to zone 1 and so to route 1, BATEL to zone
    // 2 and route 2.
    s.command(u"INSERT INTO t_bai (autocod, codcid, debai, codzona) VALUES (1, 1, 'CENTRO', 1), (2, 1, 'BATEL', 2)"_s);
    // The rows above were given their codes by hand. The identity is brought level with them, so
    // that a route or zone saved later without a code does not collide with 1 or 2.
    AlinharIdentidade(s, u"t_rota"_s, u"codrota"_s);
    AlinharIdentidade(s, u"t_zona"_s, u"codzona"_s);
    // The columns ending in "ent" hold the delivery address, those ending in "cli" the customer's
    // own. Customer 6 has an empty complement and reference.
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endent, coment, baient, cepent, cident, estent, prefcli, "
              "cidcli, estcli, baicli, fonecli, numcli) VALUES "
              "(5, 1, 'MARIA SILVA', 'RUA DAS FLORES', 'CASA 2', 'CENTRO', '80010-000', 'CURITIBA', 'PR', 'PERTO DA PRACA', "
              "'CURITIBA', 'PR', 'CENTRO', '4133334444', '10'), "
              "(6, 1, 'JOAO SOUZA', 'RUA DO PORTO', '', 'ITAGUACU', '89249-000', 'ITAPOA', 'SC', '', "
              "'ITAPOA', 'SC', 'ITAGUACU', '4734440000', '5')"_s);
    s.command(u"INSERT INTO t_vende (cdven, deven) VALUES (3, 'ANA VENDAS')"_s);
    s.command(u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (7, 'BOLETO 30 DIAS')"_s);
    s.command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem) VALUES (10, 1, 'CIMENTO CP II 50KG', 'SC', 'VOTORAN'), "
              "(20, 1, 'AREIA MEDIA M3', 'M3', 'JAZIDA'), (30, 1, 'TIJOLO 6 FUROS', 'MIL', 'CERAMICA SUL')"_s);
    // The product register may already have made the balance rows.
    for (const auto &[cdemp, cditem, endest] : {std::tuple{1, 10, "CORREDOR A"}, std::tuple{2, 20, "PATIO 3"}})
        if (s.command(u"UPDATE t_saldoit SET endest = ? WHERE cdemp = ? AND cditem = ? AND empitem = 1"_s,
                      {QString::fromLatin1(endest), cdemp, cditem})
            == 0)
            s.command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo, endest) VALUES (?, ?, 1, 0, ?)"_s,
                      {cdemp, cditem, QString::fromLatin1(endest)});
    const struct
    {
        int cdsep;
        // Persons 1 and 3 share a password, so that being inactive is the only thing that tells
        // them apart at the confirmation. It also means three hashes for four people.
        const char *nome, *tipo, *ativo, *senha;
    } equipe[] = {{1, "CARLOS", "C", "S", "1234"}, {2, "PEDRO", "C", "S", "9999"},
                  {3, "ANTONIO", "C", "N", "1234"}, {4, "JOSE MOTORISTA", "M", "S", "5555"}};
    for (const auto &p : equipe)
        s.command(u"INSERT INTO t_sepcon (cdsep, cdemp, desep, tpsep, ativosn, senha) VALUES (?, 1, ?, ?, ?, ?)"_s,
                  {p.cdsep, QString::fromLatin1(p.nome), QString::fromLatin1(p.tipo), QString::fromLatin1(p.ativo),
                   hashDe(QString::fromLatin1(p.senha))});
    // Codes 1 to 4 were set by hand, so the next member saved must be numbered after them.
    AlinharIdentidade(s, u"t_sepcon"_s, u"cdsep"_s);
    s.command(u"INSERT INTO t_frota (placa, decar, cor, capida, km) VALUES ('ABC1D23', 'CAMINHAO BAU', 'BRANCO', 1000, 5000)"_s);
    tx.commit();
}

// Writes an open order (status A) with salesperson 3 and condition 7, issued on 2 May 2026 and due
// for delivery on 4 May, the day of the fixture's clock. `nota` goes into the order's invoice
// number and is 100 unless given, a value several tests rely on to see whether it changed.
QList<int> ExpedicaoTest::pedido(qint64 nrven, int cdemp, const char *tpent, const QList<Linha> &linhas, int cdcli,
                                 int nota, const char *peso)
{
    Session &s = db();
    Currency total;
    // The header's total is worked out from the lines so that the two agree: 2 at 25 and 1 at 50
    // give 100.
    for (const Linha &l : linhas)
        total += money(l.qtde) * money(l.preco);
    s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, cdcli_v, empcli, cdven_v, cdfpg_v, tpent, status_v, "
              "totven_v, pesovol_v, przent_v, nrnfven_v, trocreq) VALUES (?, ?, ?, ?, 1, 3, 7, ?, 'A', ?, ?, ?, ?, 'N')"_s,
              {nrven, cdemp, u"2026-05-02 09:00:00"_s, cdcli, QString::fromLatin1(tpent), total.toVariant(),
               QString::fromLatin1(peso), u"2026-05-04 00:00:00"_s, nota});
    QList<int> registros;
    // RETURNING hands back the register the database gave the line, which separations need to
    // refer to it. The product code is bound four times: once for the line, and three times to
    // look up description, unit and brand. The gross weight is 2 per unit, so 10 units weigh 20.
    for (const Linha &l : linhas)
        registros << s.scalar(u"INSERT INTO t_itsven (nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, unditem_iv, "
                              "marca_iv, qtdesol_iv, qtdeate_iv, precpra_iv, entimed_sn, entregue, st, mp, temform, "
                              "pesobr_iv, embitem_iv) VALUES (?, ?, ?, ?, 1, "
                              "(SELECT deitem FROM t_itens WHERE cditem = ?), (SELECT undven FROM t_itens WHERE cditem = ?), "
                              "(SELECT mrcitem FROM t_itens WHERE cditem = ?), ?, ?, ?, ?, 'N', 'S', ?, 'N', ?, 1) "
                              "RETURNING registro"_s,
                              {nrven, cdemp, l.cdemp_iv, l.cditem, l.cditem, l.cditem, l.cditem,
                               QString::fromLatin1(l.qtde), QString::fromLatin1(l.qtdeate), QString::fromLatin1(l.preco),
                               QString::fromLatin1(l.entimed), QString::fromLatin1(l.mp),
                               (money(l.qtde) * money("2")).toVariant()})
                         .toInt();
    return registros;
}

// The quantity separated for one line of an order. Cancelled separations are left out, one without
// a state counts as standing, and a line with none gives 0 and not null.
Currency ExpedicaoTest::separado(qint64 nrven, int cdemp, int registro)
{
    return Currency::fromVariant(db().scalar(u"SELECT COALESCE(SUM(qtdesep), 0) FROM t_itsep WHERE nrven = ? AND empven = ? "
                                             "AND seqitsven = ? AND COALESCE(stsep, 'A') <> 'C'"_s,
                                             {nrven, cdemp, registro}));
}

// Reads the first value of a query as a number. It also serves to fetch a code, not only a COUNT.
qint64 ExpedicaoTest::contar(const QString &sql, const QVariantList &v)
{
    return db().scalar(sql, v).toLongLong();
}

// Blanks around the value are dropped, so padded columns compare equal to plain texts. A NULL and
// an empty text therefore look the same here.
QString ExpedicaoTest::texto(const QString &sql, const QVariantList &v)
{
    return db().scalar(sql, v).toString().trimmed();
}

} // namespace vx::test
