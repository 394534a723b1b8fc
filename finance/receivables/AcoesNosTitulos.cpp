/*
 * Applies batch actions to selected receivable titles: new due date, value, status or holder. Each
 * action checks the user's right and the arguments before opening a transaction, takes one server
 * timestamp, and then handles the titles one by one. Titles that do not qualify are listed in
 * `ignorados` while the others are counted in `alterados`, and a single commit at the end covers
 * the batch. An exception inside the loop leaves before that commit.
 */
#include "finance/receivables/AcoesNosTitulos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

QString nome(const TituloSelecionado &t)
{
    return u"Título: %1  Parc: %2"_s.arg(t.nrtit).arg(t.seqtit);
}

void exigirSelecao(const QList<TituloSelecionado> &titulos)
{
    if (titulos.isEmpty())
        throw Error(u"Nenhum título selecionado."_s);
}

QVariant motivoDe(const QString &motivo)
{
    // Trimmed before the cut, so leading blanks do not use up the 60 characters.
    return sql::fit(u"T_REC"_s, u"OBSTIT"_s, motivo.trimmed().left(60));
}

} // namespace

// Adds a percentage, which may be negative, and rounds once at the end: 150.00 with 10 gives
// 165.00, and with -10 gives 135.00. A percentage of -100 gives zero, which Reajustar refuses.
Currency ValorReajustado(Currency valor, Currency percentual)
{
    return (valor + valor * percentual / Currency::fromInt(100)).roundedHalfAwayFromZero(2);
}

AcoesNosTitulos::AcoesNosTitulos(Session &session, const shell::DireitosDoUsuario &direitos, QString usuario, int cdemp,
                                 QDateTime agora)
    : m_session(session), m_direitos(direitos), m_usuario(std::move(usuario)), m_cdemp(cdemp), m_agora(std::move(agora))
{
}

// Moves the due date of open titles and records each move in T_RECPRORROG. That record also limits
// a title to one extension per m_cdemp, and it catches a title selected twice, because the second
// pass finds the row inserted by the first.
ResultadoDoLote AcoesNosTitulos::Prorrogar(const QList<TituloSelecionado> &titulos, const QDate &novo)
{
    m_direitos.exigir(DireitosDaConsulta::Alterar, u"prorrogar títulos a receber"_s);
    exigirSelecao(titulos);
    if (!novo.isValid())
        throw Error(u"Informe um vencimento válido."_s);
    ResultadoDoLote r;
    Transaction tx(m_session);
    // Read once before the loop, so all titles of the batch carry the same DTSTA.
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        const qint64 ja = m_session
                              .scalar(u"SELECT COUNT(*) FROM T_RECPRORROG WHERE CODREC = ? AND CDEMP = ?"_s,
                                      {t.chave.autocod, m_cdemp})
                              .toLongLong();
        if (ja > 0) {
            r.ignorados << nome(t) + u" já prorrogado "_s;
            continue;
        }
        // The status is tested in the UPDATE itself, not in a separate read, so a title that was
        // closed after being selected matches no row and is reported below.
        const int n = m_session.command(
            u"UPDATE T_REC SET DTSTA = ?, VENTIT = ?, PRG = 'S' WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A'"_s,
            {carimbo, sql::bind(novo.startOfDay()), t.chave.autocod, t.chave.codemp});
        if (n != 1) {
            r.ignorados << nome(t) + u" não está em aberto"_s;
            continue;
        }
        // Inserted only after the UPDATE succeeded, so a skipped title leaves no record that would
        // block a later extension. The previous due date comes from the selection, not from the
        // table, so `ventit` must still be current when this runs.
        sql::insert(m_session, u"T_RECPRORROG"_s,
                    {{u"CODREC"_s, t.chave.autocod},
                     {u"DTANTERIOR"_s, sql::bind(t.ventit.startOfDay())},
                     {u"DTPRORROG"_s, sql::bind(novo.startOfDay())},
                     {u"USUARIO"_s, sql::fit(u"T_RECPRORROG"_s, u"USUARIO"_s, m_usuario)},
                     {u"CDEMP"_s, m_cdemp},
                     {u"EMPREC"_s, t.chave.codemp},
                     {u"DATAALT"_s, sql::bind(m_agora.date().startOfDay())}});
        ++r.alterados;
    }
    tx.commit();
    return r;
}

// Sets the same value on every selected open title, storing the reason in OBSTIT and the user in
// USUSTA. NovoValor also sets a fixed value, but under the Reajustar right and without either of
// those.
ResultadoDoLote AcoesNosTitulos::AlterarValor(const QList<TituloSelecionado> &titulos, Currency valor,
                                              const QString &motivo)
{
    m_direitos.exigir(DireitosDaConsulta::Alterar, u"alterar títulos a receber"_s);
    exigirSelecao(titulos);
    if (motivo.trimmed().isEmpty())
        throw Error(u"\rPara seu maior controle, informe o motivo da alteração!"_s);
    if ((valor.isZero() || valor.isNegative()))
        throw Error(u"Informe um valor maior que zero."_s);
    ResultadoDoLote r;
    Transaction tx(m_session);
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        const int n = m_session.command(u"UPDATE T_REC SET VALTIT = ?, OBSTIT = ?, DTSTA = ?, USUSTA = ? "
                                        "WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A'"_s,
                                        {valor.roundedHalfAwayFromZero(2).toVariant(), motivoDe(motivo),
                                         carimbo, sql::fit(u"T_REC"_s, u"USUSTA"_s, m_usuario),
                                         t.chave.autocod, t.chave.codemp});
        // The void casts give both branches the same type, as the conditional operator needs here.
        // Anything but one changed row lists the title as ignored, without stopping the batch.
        n == 1 ? void(++r.alterados) : void(r.ignorados << nome(t));
    }
    tx.commit();
    return r;
}

// Handles both directions with one statement, and both need the Cancelar right. Any action other
// than Cancelar is treated as reactivation.
ResultadoDoLote AcoesNosTitulos::CancelarOuAtivar(const QList<TituloSelecionado> &titulos, AcaoNoTitulo acao,
                                                  const QString &motivo)
{
    const bool cancelar = acao == AcaoNoTitulo::Cancelar;
    m_direitos.exigir(DireitosDaConsulta::Cancelar,
                      cancelar ? u"cancelar títulos a receber"_s : u"ativar títulos a receber"_s);
    exigirSelecao(titulos);
    if (motivo.trimmed().isEmpty())
        throw Error(cancelar ? u"\rPara seu maior controle, informe o motivo do cancelamento!"_s
                             : u"\rPara seu maior controle, informe o motivo da ativação!"_s);
    ResultadoDoLote r;
    Transaction tx(m_session);
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        // The last parameter is the status the title must have now: cancelling goes from 'A' to
        // 'C', activating from 'C' to 'A'. Cancelling a title that is already cancelled therefore
        // matches nothing and lists it as ignored, keeping its earlier reason.
        const int n = m_session.command(u"UPDATE T_REC SET STATIT = ?, OBSTIT = ?, DTSTA = ?, USUSTA = ? "
                                        "WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = ?"_s,
                                        {cancelar ? u"C"_s : u"A"_s, motivoDe(motivo), carimbo,
                                         sql::fit(u"T_REC"_s, u"USUSTA"_s, m_usuario), t.chave.autocod,
                                         t.chave.codemp, cancelar ? u"A"_s : u"C"_s});
        n == 1 ? void(++r.alterados) : void(r.ignorados << nome(t));
    }
    tx.commit();
    return r;
}

// Unlike the fixed-value actions, this one depends on the value stored now, so each title is read
// before it is written. The selection must not repeat a title: at 10 percent, 100.00 would become
// 110.00 and then 121.00.
ResultadoDoLote AcoesNosTitulos::Reajustar(const QList<TituloSelecionado> &titulos, Currency percentual)
{
    m_direitos.exigir(DireitosDaConsulta::Reajustar, u"reajustar títulos a receber"_s);
    exigirSelecao(titulos);
    ResultadoDoLote r;
    Transaction tx(m_session);
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        // Asks for the row with the session's update-lock clause, as the new value is computed
        // from the one read here. No row means the title is not open or does not exist.
        const QVariant atual = m_session.scalar(
            u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A'"_s + sql::forUpdate(m_session),
            {t.chave.autocod, t.chave.codemp});
        if (!atual.isValid()) {
            r.ignorados << nome(t);
            continue;
        }
        const Currency novo = ValorReajustado(sql::money(atual), percentual);
        // This stops the whole batch instead of skipping the title: the exception leaves before
        // the commit, so titles already updated in this loop are not committed either.
        if ((novo.isZero() || novo.isNegative()))
            throw Error(u"O reajuste deixaria o %1 sem valor; nada foi alterado."_s.arg(nome(t)));
        // The status is not repeated here because the SELECT above has just required 'A' in the
        // same transaction.
        m_session.command(u"UPDATE T_REC SET VALTIT = ?, DTSTA = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                          {novo.toVariant(), carimbo, t.chave.autocod, t.chave.codemp});
        ++r.alterados;
    }
    tx.commit();
    return r;
}

// Overwrites the value of open titles with one amount, whatever each held before, so a title
// selected twice ends with the same value but is counted twice.
ResultadoDoLote AcoesNosTitulos::NovoValor(const QList<TituloSelecionado> &titulos, Currency valor)
{
    m_direitos.exigir(DireitosDaConsulta::Reajustar, u"reajustar títulos a receber"_s);
    exigirSelecao(titulos);
    if ((valor.isZero() || valor.isNegative()))
        throw Error(u"Informe um valor maior que zero."_s);
    ResultadoDoLote r;
    Transaction tx(m_session);
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        const int n = m_session.command(
            u"UPDATE T_REC SET VALTIT = ?, DTSTA = ? WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A'"_s,
            {valor.roundedHalfAwayFromZero(2).toVariant(), carimbo, t.chave.autocod, t.chave.codemp});
        n == 1 ? void(++r.alterados) : void(r.ignorados << nome(t));
    }
    tx.commit();
    return r;
}

ResultadoDoLote AcoesNosTitulos::TrocarPortador(const QList<TituloSelecionado> &titulos, int codpor)
{
    m_direitos.exigir(DireitosDaConsulta::Alterar, u"alterar o portador de títulos a receber"_s);
    // At least two titles are required, which also covers the empty selection, so exigirSelecao is
    // not called.
    if (titulos.size() < 2)
        throw Error(u"Selecione mais de 01 registro..."_s);
    ResultadoDoLote r;
    Transaction tx(m_session);
    const QVariant carimbo = AgoraNoServidorLigado(m_session);
    for (const TituloSelecionado &t : titulos) {
        // There is no condition on STATIT, so the holder changes on titles in any status; one is
        // ignored only when the key does not match exactly one row.
        const int n = m_session.command(u"UPDATE T_REC SET CODPOR = ?, DTSTA = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                                        {codpor, carimbo, t.chave.autocod, t.chave.codemp});
        n == 1 ? void(++r.alterados) : void(r.ignorados << nome(t));
    }
    tx.commit();
    return r;
}

} // namespace vx::finance
