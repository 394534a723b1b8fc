/*
 * Builds the known data that the consultation tests compare the database's answers with. SetUp
 * derives each order from its counter k by remainders, keeps it in m_pedidos and then writes that
 * same list to the tables, so a test can compute its expected result from pedidos(). Small helpers
 * turn unset values into SQL NULL on the way in. A separate function writes an independent set of
 * quotes through whatever session it is given.
 */
#include "tests/sales/orders/consultation/ConsultaFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/PasswordHash.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

// Only a null QString becomes NULL; an empty one that is not null is bound as text.
QVariant texto(const QString &t)
{
    return t.isNull() ? QVariant() : QVariant(t);
}

// An invalid date, which is how an order says an event did not happen, becomes NULL. Valid dates
// are bound as text with a time of day, 10:30 unless given.
QVariant dia(const QDate &d, QTime hora = QTime(10, 30))
{
    return d.isValid() ? QVariant(QDateTime(d, hora).toString(u"yyyy-MM-dd HH:mm:ss"_s)) : QVariant();
}

// Keeps 0 apart from no value: order 1012 stores rating 0, order 1006 stores NULL.
template <typename T>
QVariant opcional(const std::optional<T> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// The text must parse, with a point as decimal mark, because the result is dereferenced unchecked.
Currency dinheiro(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

} // namespace

sales::consulta::UsuarioDaConsulta ConsultaDbTest::administrador()
{
    sales::consulta::UsuarioDaConsulta u;
    u.codigo = u"ADMIN"_s;
    u.administrador = true;
    u.hoje = hoje();
    return u;
}

void ConsultaDbTest::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before the session is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    Session &s = db();
    AtualizarEstruturaDoBanco(s);

    struct Cliente
    {
        int codigo, empresa;
        QString cidade, uf;
    };
    // Picked by k % 4 while the order's company follows k % 2, which gives all four pairings:
    // order 1001 is company 2's for a customer of company 1. The two spellings of one city differ
    // in case and in a trailing blank.
    const Cliente clientes[] = {{10, 1, u"SAO PAULO"_s, u"SP"_s},
                                {11, 1, u"Embu-Guaçu "_s, u"SP"_s},
                                {12, 2, u"MANAUS"_s, u"AM"_s},
                                {13, 2, u"EMBU-GUAÇU"_s, u"SP"_s}};
    for (int k = 1; k <= 40; ++k) {
        PedidoDoFixture p;
        const Cliente &c = clientes[k % 4];
        p.nrven = 1000 + k;
        p.empresa = k % 2 + 1;
        p.cliente = c.codigo;
        p.empresaDoCliente = c.empresa;
        // Indexed by k % 5, so 0 is A, 1 is B, 3 is C, and both 2 and 4 are E.
        p.status = QStringList{u"A"_s, u"B"_s, u"E"_s, u"C"_s, u"E"_s}[k % 5];
        // k = 1 gives 9 March 2026, k = 2 gives 28 February and k = 40 gives 23 March 2025, so
        // only order 1001 falls in the current month.
        p.emissao = hoje().addDays(-9 * k + 8);
        p.dataStatus = p.emissao.addDays(1);
        if (p.status == u"E"_s)
            p.efetivacao = p.emissao.addDays(3);
        if (p.status == u"C"_s) {
            p.cancelamento = p.emissao.addDays(2);
            p.motivo = k % 2 ? u"VENDA AGRUPADA NO PEDIDO NR. 5"_s : (k % 3 ? u"DESISTIU"_s : u""_s);
        }
        p.vendedor = k % 3 + 1;
        p.tipoPagto = k % 2 + 1;
        // Halving k first makes the condition change every two orders, so it does not move in step
        // with the payment type, which alternates.
        p.condicao = (k / 2) % 2 + 1;
        // Half cents in both directions: x,1250 and x,0050.
        p.total = dinheiro(QString(u"%1.%2"_s.arg(k * 7).arg(k % 2 ? u"1250"_s : u"0050"_s)).toLatin1());
        p.desconto = k % 3 == 0 ? dinheiro("2.5") : Currency();
        p.produtos = p.total + p.desconto;
        // Order 1036 totals 252.0050; with 2.50 off its products are 254.5050, and since 36 is
        // also a multiple of 9 its list price is 259.5050.
        p.precoDeLista = p.produtos + (k % 9 == 0 ? dinheiro("5") : Currency());
        p.entrada = k % 4 == 1 ? dinheiro("3.3333") : Currency();
        p.lr = k % 2 ? dinheiro("-1.005") : dinheiro("10.225");
        p.troca = k % 7 == 0 ? u"S"_s : (k % 7 == 1 ? QString() : u"N"_s);
        // The two references differ only in their separators.
        p.referencia = k % 6 == 0 ? u"AB-12/3"_s : (k % 6 == 1 ? u"AB123"_s : QString());
        p.entrega = QString(u"IEVDJF"_s[k % 6]);
        if (k % 7 != 6)
            p.avaliacao = k % 6;
        if (k % 5 == 0)
            p.motorista = 7;
        if (k % 5 == 2)
            p.indicador = 4;
        p.autorizado = k % 8 == 0 ? u"N"_s : QString();
        p.documento = k % 3 == 0 ? u"CUP"_s : u"BOL"_s;
        p.situacao = k % 4 == 0 ? u"O"_s : u"E"_s;
        p.obra = k % 10 == 0 ? u"OB1"_s : QString();
        p.item = k % 2 ? u"FEIJÃO PRETO"_s : u"ARROZ TIPO 1"_s;
        p.nrvenExt = 5000 + k;
        p.temNota = k % 9 == 0;
        // Appended in order of k, so order n sits at index n - 1001; tests index the list that
        // way.
        m_pedidos << p;
    }

    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"_s);
    for (const Cliente &c : clientes)
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI) VALUES (?, ?, ?, ?, ?)"_s,
                  {c.codigo, c.empresa, u"CLIENTE %1"_s.arg(c.codigo), c.cidade, c.uf});
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, NAOSOMAFAT) VALUES (1, 'CARLA', 'N'), (2, 'LOJA', 'S'), "
              "(3, 'BRUNO', NULL)"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, NAOCOMIS) VALUES (1, 'DINHEIRO', NULL), (2, 'PERMUTA', 'S')"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA'), (2, '30 DIAS')"_s);
    s.command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('ANA', 1)"_s);
    s.command(u"INSERT INTO T_CADINDIC (CDINDIC, APELINDIC) VALUES (4, 'ARQUITETA')"_s);
    // PDESC_V is the literal 0 and takes no bound value, so the value after the discount belongs
    // to VLR_ENTRADA.
    const QString venda =
        u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, DTSTAT_V, DTEFETIV, "
        "DATACANC, MOTIVOCANC, CDVEN_V, CDTPG_V, CDFPG_V, TOTVEN_V, TOTPRO_V, VDESC_V, PDESC_V, VLR_ENTRADA, LR, "
        "TROCREQ, NRPEDCLI_V, TPENTVEN, AVALATD, CODCONF_V, INDICPOR, PEDAUTSN, TPVEN_V, TPENT, CDOBRA, NRVENEXT) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    for (const PedidoDoFixture &p : m_pedidos) {
        // Values must follow the column order above: entrega goes to TPENTVEN, documento to
        // TPVEN_V and situacao to TPENT. AUTOCOD_V runs from 101 to 140, distinct from the order
        // numbers.
        s.command(venda, {p.nrven - 900, p.nrven, p.empresa, p.cliente, p.empresaDoCliente, p.status, dia(p.emissao),
                          dia(p.dataStatus), dia(p.efetivacao), dia(p.cancelamento), texto(p.motivo), p.vendedor,
                          p.tipoPagto, p.condicao, p.total.toVariant(), p.produtos.toVariant(),
                          p.desconto.toVariant(), p.entrada.toVariant(), p.lr.toVariant(), texto(p.troca),
                          texto(p.referencia), p.entrega, opcional(p.avaliacao), opcional(p.motorista),
                          opcional(p.indicador), texto(p.autorizado), p.documento, p.situacao, texto(p.obra),
                          p.nrvenExt});
        // One line of quantity 1 per order, so its price is the order's whole list total.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECVEN_IV, ST) "
                  "VALUES (?, ?, 12, ?, 1, ?, 'S')"_s,
                  {p.nrven, p.empresa, p.item, p.precoDeLista.toVariant()});
        if (p.temNota)
            s.command(u"INSERT INTO T_NFS (NRVEN, EMPVEN, CDEMP, NUMNF) VALUES (?, ?, ?, ?)"_s,
                      {p.nrven, p.empresa, p.empresa, p.nrven});
    }
    s.command(u"INSERT INTO T_VEICULOS (NUMDOC, EMPDOC, TD, PLACA) VALUES (1005, 2, 'V', 'ABC1D23'), "
              "(1006, 1, 'O', 'ABC1D23')"_s);
    tx.commit();
    // Needed because the rows were given explicit AUTOCOD_V values.
    AlinharIdentidade(s, u"T_VENDAS"_s, u"AUTOCOD_V"_s);
}

// Repeats codes SetUp also writes, such as salespeople 1 and 2, so running it on that same
// database would duplicate them or break a unique key.
void GravarPropostasDeExemplo(Session &s)
{
    Transaction tx(s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (55, 1, 'JOSE DA SILVA')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, SENHA) VALUES (1, 'CARLA', ?), (2, 'BRUNO', ?)"_s,
              {PasswordHash::hash(u"carla123"_s), PasswordHash::hash(u"bruno123"_s)});
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO')"_s);
    // Customer 55 is fixed while NOMCLI varies, so a quote's name can differ from the registered
    // one.
    const QString orc = u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, DATA, ENTREGA, CDVEN, FPG, TPG, "
                        "NRVEN, TOTAL) VALUES (?, ?, 55, 1, ?, ?, ?, ?, 1, 1, ?, ?)"_s;
    // Takes the month first, and hides the helper of the same name inside this function.
    const auto dia = [](int m, int d) { return QDateTime(QDate(2026, m, d), QTime(15, 0)); };
    s.command(orc, {1, 1, u"JOSE DA SILVA"_s, dia(3, 2), dia(3, 10), 1, QVariant(), u"10.50"_s});
    s.command(orc, {2, 1, u"MARIA SOUZA"_s, dia(3, 5), QVariant(), 1, 0, u"20"_s});
    s.command(orc, {3, 1, u"JOSE DA SILVA"_s, dia(3, 10), dia(3, 20), 1, 900, u"30"_s});
    // Issued at 15:00 on the last day of March, so a period ending at that day's midnight would
    // miss it.
    s.command(orc, {4, 1, u"OBRAS RAPIDAS"_s, dia(3, 31), dia(4, 2), 1, 901, u"40"_s});
    s.command(orc, {5, 2, u"JOSE DA SILVA"_s, dia(3, 12), dia(3, 15), 2, QVariant(), u"50"_s});
    s.command(orc, {6, 1, u"ANTONIO"_s, dia(2, 20), dia(4, 9), 2, QVariant(), u"60"_s});
    const QString it = u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, DEITEM, QTDE, QTDEATE, PRECO) "
                       "VALUES (?, ?, ?, ?, 1, ?, ?, ?, 1)"_s;
    s.command(it, {1, 1, 3, 1, u"CIMENTO CP II"_s, 4, 2});
    s.command(it, {2, 1, 3, 1, u"AREIA MEDIA"_s, 1, 1});
    s.command(it, {3, 1, 4, 1, u"TIJOLO BAIANO"_s, 3, 3});
    s.command(it, {4, 1, 4, 1, u"CIMENTO CP II"_s, 2, QVariant()}); // null served counts as 0
    s.command(it, {5, 2, 5, 2, u"CIMENTO CP II"_s, 1, 0});
    s.command(u"INSERT INTO T_VEICULOS (NUMDOC, EMPDOC, TD, PLACA) VALUES (3, 1, 'O', 'ABC1D23'), "
              "(4, 1, 'V', 'ABC1D23')"_s);
    tx.commit();
    // Quote 4: its second line served too, so every line is.
    s.command(u"UPDATE T_ITORC SET QTDEATE = 2 WHERE CDORC = 4 AND SEQ = 4"_s);
}

} // namespace vx::test
