/*
 * Concludes a service invoice: checks it, gives it a number and writes header, lines, sale marks
 * and register number in one transaction. The checks run first and write nothing; the number is
 * then taken before the rows, because the sale, the header and every line carry it. The header
 * insert returns the row key that each line stores in CODNF, so the header must go in ahead of the
 * lines. Refusals travel as ConclusaoRecusada with the field to go back to. The question about an
 * already invoiced sale and the refusal inside the transaction share one lookup, so both judge by
 * the same invoices.
 */
#include "fiscal/nfse/emissao/ConclusaoDaNotaDeServico.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Columns and their values side by side, so an insert cannot pair a value
// with the wrong column.
class Colunas
{
public:
    // Returns the object itself so that calls chain: c("A", 1)("B", 2) appends two names and two
    // values in step.
    Colunas &operator()(const char *coluna, const QVariant &valor)
    {
        m_nomes << QLatin1String(coluna);
        m_valores << valor;
        return *this;
    }
    // Builds one "?" per name, so ("CDEMP", 1)("NUMNF", 7) gives "INSERT INTO T (CDEMP, NUMNF)
    // VALUES (?, ?)". Table, column names and suffix enter the SQL as text and must be fixed in
    // the code; only the values are bound.
    QString insert(const QString &tabela, const QString &sufixo = {}) const
    {
        QStringList marcas(m_nomes.size(), u"?"_s);
        return u"INSERT INTO %1 (%2) VALUES (%3)%4"_s.arg(tabela, m_nomes.join(u", "_s), marcas.join(u", "_s), sufixo);
    }
    // Pass it to the same command as insert(): the binding is by position, in the order the
    // columns were added.
    const QVariantList &valores() const { return m_valores; }

private:
    QStringList m_nomes;
    QVariantList m_valores;
};

QVariant dinheiro(Currency v) { return v.toVariant(); }

// The service-order field left at its mask ("    /    ") holds nothing.
QString numeroDaOS(const QString &texto)
{
    QString s = texto;
    s.remove(u' ');
    return s == u"/" ? QString() : texto.trimmed();
}

QString primeiroCaractere(int codigo) { return QString::number(codigo); }

} // namespace

// Throws at the first failing check, so the user is told of one problem at a time, with the field
// to return to.
void VerificarConclusao(const CabecalhoDaNotaDeServico &cab, const std::vector<ItemDaNotaDeServico> &itens)
{
    if (itens.empty())
        throw ConclusaoRecusada(u"Lista de itens da nota está vazia!"_s, CampoDaRecusa::Itens);
    if (cab.cdcli == 0)
        throw ConclusaoRecusada(u"Favor informar o Cliente!"_s, CampoDaRecusa::Cliente);
    if (cab.cdfpg == 0)
        throw ConclusaoRecusada(u"Favor informar condição de pagamento!"_s, CampoDaRecusa::CondicaoDePagamento);
    if (cab.vlnf < Currency())
        throw ConclusaoRecusada(u"Valor incorreto!"_s, CampoDaRecusa::Grade);
}

// Asks the cheapest refusals one by one and stops at the first. The last test refuses only "C", so
// a payment type with a null DUP_POR_PARCCND still passes.
bool OferecerBoletos(Session &session, int cdemp, int cdfpg, int cdtpg)
{
    if (session.scalar(u"SELECT IMPBOLSN FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed() != u"S")
        return false;
    if (session.scalar(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {cdfpg}).toInt() < 1)
        return false;
    return session.scalar(u"SELECT DUP_POR_PARCCND FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toString() != u"C";
}

// Text such as "12a" or a number too large for an int gives 0, while " 45 " gives 45.
int NumeroDaVenda(const QString &pedido)
{
    bool ok = false;
    const int n = pedido.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// Joins the numbers of the sale's sent invoices, as in "12, 15". An empty result means nothing
// stands in the way, and it also covers the absence of a sale, so callers test only for emptiness.
QString numerosEnviados(Session &session, const PedidoDeConclusao &pedido)
{
    const QString texto = pedido.pedido.trimmed();
    const int venda = NumeroDaVenda(texto);
    if (texto.isEmpty() || texto == u"0" || venda == 0)
        return {};
    QStringList numeros;
    for (int n : NotasEnviadas(NotasDoPedido(session, venda, pedido.empven)))
        numeros << QString::number(n);
    return numeros.join(u", "_s);
}

} // namespace

QString PerguntaDePedidoJaFaturado(Session &session, const PedidoDeConclusao &pedido)
{
    const QString numeros = numerosEnviados(session, pedido);
    if (numeros.isEmpty())
        return {};
    // Both texts go into a single arg() call, which replaces the markers in one pass: a "%2" typed
    // in the order field is not taken for a marker.
    return u"O pedido %1 já tem nota de serviço enviada à prefeitura (Nº %2). Deseja emitir outra nota de "
           "serviço para este pedido?"_s.arg(pedido.pedido.trimmed(), numeros);
}

// The caller's transaction must still be open when the invoice row is written, so that number and
// row stand or fall together.
int ProximoNumeroDaNotaDeServico(Session &session, int cdemp)
{
    RequireTransaction(session, "A numeração da nota fiscal de serviços");
    const QString nome = u"T_NFSV.%1"_s.arg(cdemp);
    const qint64 guardada = session.scalar(u"SELECT MAX(NUMNF) FROM T_NFSV WHERE CDEMP = ?"_s, {cdemp}).toLongLong();
    const qint64 doCadastro =
        session.scalar(u"SELECT COALESCE(ULTNFSV, 0) FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toLongLong();
    // With 120 as the highest stored number and 150 in the register, the floor is 150 and the
    // counter is asked for a number above it. A company with no invoices reads a null maximum as
    // 0.
    const qint64 piso = std::max<qint64>({guardada, doCadastro, 0});
    return int(Counters::nextAbove(session, nome, piso));
}

NotaDeServicoConcluida ConcluirNotaDeServico(Session &session, CabecalhoDaNotaDeServico &cab,
                                             const std::vector<ItemDaNotaDeServico> &itens,
                                             const PedidoDeConclusao &pedido, const Clock &relogio)
{
    VerificarConclusao(cab, itens);
    // A blank order field becomes "0", so both ways of saying "no sale" follow the same path
    // below.
    const QString textoDoPedido = pedido.pedido.trimmed().isEmpty() ? u"0"_s : pedido.pedido.trimmed();
    const int venda = NumeroDaVenda(textoDoPedido);
    const bool temVenda = textoDoPedido != u"0";
    // The clock is read once, so the sale's dates and the invoice's DATAINSERT fall on the same
    // day even when the work crosses midnight.
    const QDateTime agora = relogio.now();
    // " s " counts as withheld and anything but S does not; header and lines all store this one
    // answer as S or N.
    const bool retem = cab.retIss.trimmed().compare(u"S", Qt::CaseInsensitive) == 0;

    Transaction tx(session);
    // Read inside the transaction: a note sent from another terminal after
    // the question was asked still stops this one.
    if (!pedido.outraNotaConfirmada) {
        if (const QString numeros = numerosEnviados(session, pedido); !numeros.isEmpty())
            throw ConclusaoRecusada(u"O pedido %1 já foi faturado pela nota de serviço Nº %2, enviada à prefeitura."_s
                                        .arg(textoDoPedido, numeros),
                                    CampoDaRecusa::Itens);
    }
    NotaDeServicoConcluida r;
    r.numero = ProximoNumeroDaNotaDeServico(session, pedido.cdemp);

    if (temVenda) {
        // The optional piece lands right after the third "?", and brings no placeholder of its
        // own, so the five bound values keep their order with or without it.
        session.command(u"UPDATE T_VENDAS SET DTSTAT_V = ?, NRNFVEN_V = ?, TPVEN_V = 'NF', EMISNF_V = ?%1 "
                        "WHERE NRVEN_V = ? AND CDEMP_V = ?"_s.arg(pedido.efetivaPedNaNF ? u", STATUS_V = 'E'"_s
                                                                                         : QString()),
                        {agora, QString::number(r.numero), QDateTime(agora.date(), QTime()), venda, pedido.empven});
    }

    Colunas c;
    // ENV starts at N and turns to S only when the city's answer is stored. A negative calculation
    // base is stored as zero here, so -10.00 becomes 0, whereas the lines keep theirs as
    // calculated.
    c("CDEMP", pedido.cdemp)("NUMNF", r.numero)("SERIE", cab.serie.trimmed())("NRVEN", venda)("CDCLI", cab.cdcli)(
        "NATOP", cab.natOp)("REGTRIB", cab.regTrib)("OPSIMP", cab.opSimp)("INCCULT", cab.incCult)("EMIS", cab.emis)(
        "DTSAI", cab.dtsai)("HRSAI", cab.hrsai)("VLSERV", dinheiro(cab.vlServ))("DESCCOND", dinheiro(cab.descCond))(
        "DESCINC", dinheiro(cab.descInc))("RETFED", dinheiro(cab.retFed))("OUTRET", dinheiro(cab.outRet))(
        "ISSRET", dinheiro(cab.issRet))("VLNF", dinheiro(cab.vlnf))("DEDUCOES", dinheiro(cab.deducoes))(
        "OUTDESC", dinheiro(cab.outDesc))("BASE", dinheiro(std::max(cab.base, Currency())))(
        "ALIQNFS", dinheiro(cab.aliqNfs))("VLRISS", dinheiro(cab.vlrIss))("PIS", dinheiro(cab.pis))(
        "COF", dinheiro(cab.cof))("IR", dinheiro(cab.ir))("INSS", dinheiro(cab.inss))("CSLL", dinheiro(cab.csll))(
        "RETISS", retem ? u"S"_s : u"N"_s)("CDUSU", pedido.usuario)("CDFPG", cab.cdfpg)("NUMOS", numeroDaOS(cab.numOS))(
        "OBSNOTA", cab.obsnota)("ST", u"A"_s)("OBSNOTA2", cab.obsnota2)("IMPLFS", QString())(
        "TIPONF", primeiroCaractere(cab.tiponfe))("TIPONFE", cab.tiponfe)("MODELO", cab.modelo.trimmed())(
        "EMPCLI", pedido.empcli)("EMPVEN", pedido.empven)("ENV", u"N"_s)("HOSTNAME", pedido.computador)(
        "DATAINSERT", QDateTime(agora.date(), QTime()))("FINALIDADENFE", cab.finalidadenfe)(
        "MARCA", cab.marca.trimmed())("ESPECIE", cab.especie.trimmed())("PDESCCON", dinheiro(cab.pDescCon))(
        "PDESCINC", dinheiro(cab.pDescInc))("POUTDESC", dinheiro(cab.pOutDesc));
    {
        // The key of the row just written, not the latest of this computer.
        QSqlQuery q = session.exec(c.insert(u"T_NFSV"_s, u" RETURNING AUTOCOD"_s), c.valores());
        // Throwing here leaves before the commit, so the number just taken is not spent.
        if (!q.next())
            throw DbError(u"A nota fiscal de serviços %1 não foi gravada."_s.arg(r.numero));
        r.autocod = q.value(0).toInt();
        // Releases the returned row before the line inserts run on the same session.
        q.finish();
    }

    // The header keeps the model as text and the lines as a number; text that is not a number
    // becomes 0.
    const int modelo = cab.modelo.trimmed().toInt();
    for (const ItemDaNotaDeServico &i : itens) {
        Colunas l;
        l("CDEMP", pedido.cdemp)("NUMNF", r.numero)("SERIE", cab.serie.trimmed())("CDITEM", i.cditem)(
            "DEITEM", i.deitem)("UND", i.und)("QTDE", dinheiro(i.qtde))("PRECO", dinheiro(i.preco))(
            "CODCST", i.codcst)("CODSERV", i.codserv)("_NRVEN", venda)("EMPVEN", pedido.empven)("_ST", u"A"_s)(
            "PERDESC", dinheiro(i.perdesc))("IMED_SN", i.imedSN)("OBS", i.obs.trimmed())("CODNF", r.autocod)(
            "REGITSVEN", i.regitsven)("EMPITEM", i.empitem)("MODELO", modelo)("INFOADIC", i.infoAdic)(
            "CUSTO", dinheiro(i.custo))("DESCCON", dinheiro(i.descCon))("DESCINC", dinheiro(i.descInc))(
            "RETFED", dinheiro(i.retFed))("OUTRET", dinheiro(i.outRet))("ISSRET", dinheiro(i.issRet))(
            "VLRLIQ", dinheiro(i.vlrLiq))("DEDPERM", dinheiro(i.dedPerm))("OUTDESC", dinheiro(i.outDesc))(
            "BASE", dinheiro(i.baseCalculo))("ALIQISS", dinheiro(i.aliqIss))("VLRISS", dinheiro(i.vlrIss))(
            "PIS", dinheiro(i.pis))("COF", dinheiro(i.cof))("IR", dinheiro(i.ir))("INSS", dinheiro(i.inss))(
            "CSLL", dinheiro(i.csll))("INFOADIC2", i.infoAdic2)("RETISS", retem ? u"S"_s : u"N"_s)("CFOP", i.cfop);
        session.command(l.insert(u"T_ITNFSV"_s), l.valores());
        ++r.linhas;
        // Without a sale there are no separation rows or sale lines to mark, so the rest of the
        // loop is skipped.
        if (!temVenda)
            continue;
        // Separation rows are matched by item, not by sale line. NF IS NULL leaves rows marked
        // earlier untouched, which also makes a second line with the same item harmless here.
        session.command(u"UPDATE T_ITSEP SET NF = 'S' WHERE NRVEN = ? AND EMPVEN = ? AND CDITEM = ? AND EMPITEM = ? "
                        "AND NF IS NULL"_s,
                        {venda, pedido.empven, i.cditem, i.empitem});
        // Matches the exact sale line by its record and moves only state A to T; a line in another
        // state stays as it is.
        session.command(u"UPDATE T_ITSVEN SET ITEMTRANSF = 'T' WHERE ITEMTRANSF = 'A' AND REGISTRO = ? "
                        "AND NRVEN_IV = ? AND EMPVEN = ?"_s,
                        {i.regitsven, venda, pedido.empven});
        // What was invoiced has been served: the sale line's served quantity
        // grows by it, for the service lines alone.
        session.command(u"UPDATE T_ITSVEN SET QTDEATE_IV = COALESCE(QTDEATE_IV, 0) + ? WHERE REGISTRO = ? "
                        "AND EMPVEN = ? AND EXISTS (SELECT 1 FROM T_ITENS P WHERE P.CDITEM = T_ITSVEN.CDITEM_IV "
                        "AND P.CDEMP = T_ITSVEN.EMPITEM AND COALESCE(P.SERVICOSN, '') <> '')"_s,
                        {dinheiro(i.qtde), i.regitsven, pedido.empven});
    }
    // The condition lets the register only rise: with 151 given, 150 or null becomes 151, but 200
    // stays.
    session.command(u"UPDATE T_EMP SET ULTNFSV = ? WHERE CDEMP = ? AND COALESCE(ULTNFSV, 0) < ?"_s,
                    {r.numero, pedido.cdemp, r.numero});
    tx.commit();
    // Set after the commit, so the caller never holds a number that was rolled back.
    cab.numnf = r.numero;
    return r;
}

} // namespace vx::nfse
