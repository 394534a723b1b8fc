/*
 * Finds, opens and checks the cash register of an operator, and reads the balance and carrier
 * texts typed around it. A register is a row of T_CXABE that counts as open while DATFEC is NULL.
 * The check deals with registers from earlier days first, then the operator's company, then an
 * open register, and only then offers a new opening. Questions, warnings, closing and opening go
 * through an interface passed in, so the check decides the order while its caller does the work.
 */
#include "sales/cash/RegistroDeCaixa.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

namespace vx::sales {

RegistroDeCaixa::RegistroDeCaixa(Session &session, const Clock &clock) : m_session(session), m_clock(clock) {}

// The comparison is strict, so a register opened today is not old. "Today" comes from the injected
// clock, the same one AbrirCaixa stamps DATABE with.
QList<CaixaRegistrado> RegistroDeCaixa::CaixasAntigos(const OperadorDoCaixa &operador)
{
    QList<CaixaRegistrado> out;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CODABE, DATABE FROM T_CXABE WHERE CODEMP = ? AND CODUSU = ? "
                                                "AND DATFEC IS NULL AND DATABE < ? ORDER BY CODABE"),
                                 {operador.cdemp, operador.cdusu.trimmed(), sql::data(m_clock.today())});
    while (q.next())
        out << CaixaRegistrado{q.value(0).toInt(), sql::lerData(q.value(1))};
    return out;
}

// Takes open registers of any day; with several open, the lowest code wins.
std::optional<CaixaRegistrado> RegistroDeCaixa::CaixaAberto(const OperadorDoCaixa &operador)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CODABE, DATABE FROM T_CXABE WHERE CODEMP = ? AND CODUSU = ? "
                                                "AND DATFEC IS NULL ORDER BY CODABE"),
                                 {operador.cdemp, operador.cdusu.trimmed()});
    if (!q.next())
        return std::nullopt;
    return CaixaRegistrado{q.value(0).toInt(), sql::lerData(q.value(1))};
}

std::optional<CaixaRegistrado> RegistroDeCaixa::PorCodigo(int cdemp, int codabe)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CODABE, DATABE FROM T_CXABE WHERE CODEMP = ? AND CODABE = ?"),
                                 {cdemp, codabe});
    if (!q.next())
        return std::nullopt;
    return CaixaRegistrado{q.value(0).toInt(), sql::lerData(q.value(1))};
}

RegistroDeCaixa::Abertura RegistroDeCaixa::AbrirCaixa(const OperadorDoCaixa &operador, Currency saldoInicial,
                                                      const QString &computador)
{
    // The conflict leaves the row of the terminal that came first; the
    // number comes back by RETURNING, so no second read can pick a wrong one.
    QSqlQuery q = m_session.exec(
        QStringLiteral("INSERT INTO T_CXABE (CODEMP, DATABE, SALABE, CODUSU, SALFCX1, SALFCX2, SALSAI, IP) "
                       "VALUES (?, ?, ?, ?, 0, 0, 0, ?) ON CONFLICT DO NOTHING RETURNING CODABE"),
        {operador.cdemp, sql::data(m_clock.today()), sql::dinheiro(saldoInicial), operador.cdusu.trimmed(),
         computador.left(20)});
    // A returned row means this call made the insert. No row means the conflict clause skipped it,
    // and the register already there is looked up instead.
    if (q.next()) {
        const int codabe = q.value(0).toInt();
        q.finish();
        return {codabe, true};
    }
    q.finish();
    const std::optional<CaixaRegistrado> aberto = CaixaAberto(operador);
    // Reached when the insert met a conflict but no open register of this operator can be read,
    // for instance because it was closed in between.
    if (!aberto)
        throw Error(QStringLiteral("Não foi possível abrir o caixa: tente novamente."));
    return {aberto->codabe, false};
}

QString PerguntaDeCaixaAntigo(const QDate &databe)
{
    return QStringLiteral("Seu caixa está aberto desde o dia %1, deseja encerrar este caixa?")
        .arg(databe.toString(QStringLiteral("dd/MM/yyyy")));
}

QString MensagemUsuarioNaoAutorizado()
{
    return QStringLiteral("Usuário não autorizado a utilizar este módulo");
}

// With old registers 5 and 8 both kept open, the sale goes on with 5, the first one left. If 5 is
// kept and 8 is closed, the check ends without going on.
ResultadoDaVerificacao VerificarCaixaAberto(RegistroDeCaixa &registro, const OperadorDoCaixa &operador,
                                            IPassosDaVerificacao &passos)
{
    const QList<CaixaRegistrado> antigos = registro.CaixasAntigos(operador);
    ResultadoDaVerificacao r;
    if (!antigos.isEmpty()) {
        int deixadoAberto = 0;
        for (const CaixaRegistrado &c : antigos) {
            if (!passos.PerguntarSeEncerra(PerguntaDeCaixaAntigo(c.databe))) {
                if (!deixadoAberto)
                    deixadoAberto = c.codabe;
                continue;
            }
            // A register closed here ends this press: the next one finds no
            // old register and offers a new opening.
            if (passos.EncerrarCaixa(c))
                return r;
            // A closing that did not go through counts like a "no": the register stays a candidate
            // and the next one is asked about.
            if (!deixadoAberto)
                deixadoAberto = c.codabe;
        }
        r.prosseguir = true;
        r.codabe = deixadoAberto;
        return r;
    }
    // Tested only when there is no old register, since the branch above returns in every case.
    if (operador.empcx != operador.cdemp) {
        passos.Avisar(MensagemUsuarioNaoAutorizado());
        return r;
    }
    if (const std::optional<CaixaRegistrado> aberto = registro.CaixaAberto(operador)) {
        r.prosseguir = true;
        r.codabe = aberto->codabe;
        return r;
    }
    if (!passos.AbrirCaixa())
        return r;
    // Read again because the opening step only reports success; the code has to come from the
    // table.
    const std::optional<CaixaRegistrado> aberto = registro.CaixaAberto(operador);
    r.prosseguir = aberto.has_value();
    r.codabe = aberto ? aberto->codabe : 0;
    return r;
}

Currency LerSaldoDigitado(const QString &texto)
{
    // Dots are dropped as thousands marks before parsing: "1.234,56" becomes "1234,56", and
    // "12.50" becomes "1250".
    const QString limpo = QString(texto).remove(u'.').trimmed();
    if (limpo.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(limpo);
    if (!v)
        throw Error(QStringLiteral("\"%1\" não é um valor válido. Informe o saldo como 1.234,56.").arg(texto.trimmed()));
    return *v;
}

QString TextoDoSaldoAoSair(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("0,00");
    // Blank and negative texts become "0,00"; anything else valid stays as typed. Text that cannot
    // be parsed raises the Error of LerSaldoDigitado, so the caller must handle it.
    if (LerSaldoDigitado(texto).isNegative())
        return QStringLiteral("0,00");
    return texto;
}

// "12 - BANCO" gives "12", cut at the first dash. A blank text gives the default code, while text
// without a dash gives an empty result, not the default.
QString CodigoDoPortador(const QString &portador, int carteiraPadrao)
{
    if (portador.trimmed().isEmpty())
        return QString::number(carteiraPadrao);
    const qsizetype traco = portador.indexOf(u'-');
    if (traco < 0)
        return {};
    return portador.left(traco).remove(u'-').trimmed();
}

} // namespace vx::sales
