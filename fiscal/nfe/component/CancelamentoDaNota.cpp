/*
 * Cancels an issued note in separate steps: find its row, send the cancellation event, then record
 * the result. The queries fill NotaParaCancelar, EnviarCancelamento checks and sends it and stores
 * the answer on disk, and GravarCancelamento updates the invoice, the sale items and optionally
 * the receivables. Neither step calls the other, so the caller must record only after the sending
 * has returned normally. Sending uses no database session, which lets it run apart from the thread
 * that owns one.
 */
#include "fiscal/nfe/component/CancelamentoDaNota.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/nfe/component/EventoDoEmitente.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The column order is tied to the indexes 0 to 7 read in ler, and the trailing space separates the
// text from the WHERE appended to it.
const QString kSelecao = u"SELECT AUTOCOD, CDEMP, NRVEN, NUMNF, SERIE, MODELO, IDNOTA, NRPROTOCOL FROM T_NFS "_s;

// The condition becomes part of the SQL, so it must be fixed text with ? marks; anything typed
// goes through the bound values. No match gives an empty list.
QList<NotaParaCancelar> ler(vx::Session &db, const QString &condicao, const QVariantList &valores)
{
    QList<NotaParaCancelar> out;
    QSqlQuery q = db.exec(kSelecao + condicao, valores);
    while (q.next()) {
        NotaParaCancelar n;
        n.autocod = q.value(0).toInt();
        n.cdemp = q.value(1).toInt();
        n.nrven = q.value(2).toInt();
        n.numnf = q.value(3).toString();
        n.serie = q.value(4).toString().trimmed();
        n.modelo = q.value(5).toString().trimmed();
        n.chave = q.value(6).toString().trimmed();
        n.protocolo = q.value(7).toString().trimmed();
        out << n;
    }
    return out;
}

void gravar(const QString &arquivo, const QByteArray &conteudo)
{
    // The result is not tested because a folder that could not be created makes the open below
    // fail, which raises.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file intact.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) < 0 || !f.commit())
        throw vx::Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
}

} // namespace

// State (2), year and month (4) and taxpayer number (14) fill the first 20 positions of the key,
// so the model starts at index 20. This holds only for a key without separators; one shorter than
// 22 characters falls back to the row's model.
QString NotaParaCancelar::ModeloDaChave() const
{
    const QString m = chave.mid(20, 2);
    return chave.size() >= 22 ? m : modelo;
}

std::optional<NotaParaCancelar> NotaPelaChave(vx::Session &db, const QString &chave)
{
    const QList<NotaParaCancelar> n = ler(db, u"WHERE IDNOTA = ? ORDER BY AUTOCOD"_s, {chave.trimmed()});
    // When several rows share the key, the lowest AUTOCOD wins. A row without a positive one
    // counts as not found, as Gravada() would deny it.
    if (n.isEmpty() || n.first().autocod <= 0)
        return std::nullopt;
    return n.first();
}

QList<NotaParaCancelar> NotasDoPedido(vx::Session &db, int nrven)
{
    return ler(db, u"WHERE NRVEN = ? ORDER BY AUTOCOD"_s, {nrven});
}

QList<NotaParaCancelar> NotasPeloNumero(vx::Session &db, int cdemp, int numnf, const QString &serie,
                                         const QString &modelo)
{
    return ler(db, u"WHERE NUMNF = ? AND SERIE = ? AND MODELO = ? AND CDEMP = ? ORDER BY AUTOCOD"_s,
               {numnf, serie.trimmed(), modelo, cdemp});
}

std::optional<FalhaDoCancelamento> VerificarCancelamento(const QString &chave, const QString &protocolo,
                                                         const QString &justificativa)
{
    // Separators in a typed key are dropped before counting, so a key grouped with spaces still
    // passes.
    const QString k = vx::TextFold::digitsOnly(chave);
    if (k.size() != 44)
        return FalhaDoCancelamento{u"Favor informar uma chave de acesso válida com 44 dígitos."_s, u"chave"_s};
    if (protocolo.trimmed().isEmpty())
        return FalhaDoCancelamento{u"Favor informar o protocolo de autorização da nota."_s, u"protocolo"_s};
    // Outer spaces do not count: 14 characters plus a blank fail, while 15 and 255 are both
    // accepted.
    const qsizetype n = justificativa.trimmed().size();
    if (n < 15)
        return FalhaDoCancelamento{u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s,
                                   u"justificativa"_s};
    if (n > 255)
        return FalhaDoCancelamento{u"A justificativa do cancelamento deve ter no máximo 255 caracteres."_s,
                                   u"justificativa"_s};
    return std::nullopt;
}

RespostaDoCancelamento EnviarCancelamento(TVIVoNFe &componente, const NotaParaCancelar &nota,
                                          const QString &justificativa, const QString &pasta,
                                          const vx::Clock &relogio)
{
    const QString chave = vx::TextFold::digitsOnly(nota.chave);
    // Checked again here so that nothing is sent for a caller that skipped the check; only the
    // message survives, not the field to focus.
    if (const auto falha = VerificarCancelamento(chave, nota.protocolo, justificativa))
        throw vx::Error(falha->mensagem);
    const RespostaDoEvento ev = EnviarEventoDoEmitente(
        componente, chave, TVIVoTipoEvento::teCancelamento, 1, relogio, [&](vx::dfe::TDetEvento &d) {
            // Trimmed like the text that was measured, so what goes out has the length that
            // passed.
            d.nProt = nota.protocolo.trimmed();
            d.xJust = justificativa.trimmed();
        });
    RespostaDoCancelamento r;
    r.cStat = ev.cStat;
    r.cOrgao = ev.cOrgao;
    r.xMotivo = ev.xMotivo;
    r.nProt = ev.nProt;
    if (r.Cancelada()) {
        const QString pastaCancelados = VendrixHome::folder(pasta, chave.mid(20, 2) == u"65" ? u"NFC"_s : u"NFE"_s) + u"/Cancelados/"_s;
        r.arquivoResposta = pastaCancelados + u"ret-"_s + chave + u"-canc.xml"_s;
        gravar(r.arquivoResposta, ev.retorno.toUtf8());
        // Without a processed event, arquivoEvento stays empty and only the answer is kept.
        if (!ev.xml.isEmpty()) {
            r.arquivoEvento = pastaCancelados + chave + u"-canc-procEventoNFe.xml"_s;
            gravar(r.arquivoEvento, ev.xml.toUtf8());
        }
    }
    // A refusal ends here, so a returned answer is an accepted one. The reason is inserted last,
    // so a percent mark inside it cannot be taken for a placeholder.
    if (!r.Cancelada())
        throw vx::Error(u"Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo: %1\r\nOrgao: %2\r\n"
                        "Motivo: %3"_s.arg(r.cStat)
                            .arg(r.cOrgao)
                            .arg(r.xMotivo));
    return r;
}

void GravarCancelamento(vx::Session &db, const NotaParaCancelar &nota, const QString &justificativa,
                        const QString &usuario, bool cancelarTitulos, const QDate &hoje)
{
    // A note known only from typed data has no row to update, so this is a silent success.
    if (!nota.Gravada())
        return;
    const QDateTime dia(hoje, QTime(0, 0));
    vx::Transaction tx(db);
    // The protocol and the key's model go with it: the authority took the
    // cancellation on that protocol, so it is the note's even where the row
    // was recorded without one.
    const int n = db.command(u"UPDATE T_NFS SET ST = 'C', MOTIVOCANC = ?, USUCANC = ?, DTCANC = ?, NRPROTOCOL = ?, "
                             "MODELO = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                             {justificativa.trimmed().left(60), usuario, dia, nota.protocolo.trimmed(),
                              nota.ModeloDaChave(), nota.autocod, nota.cdemp});
    // Zero rows means the note is gone or belongs to another company; raising before the commit
    // keeps the later updates from running.
    if (n != 1)
        throw vx::Error(u"A nota %1 não foi encontrada para registrar o cancelamento."_s.arg(nota.numnf));
    // Each sale line gives back what this note invoiced of it, never below 0.
    const QString invoiced = u"(SELECT COALESCE(SUM(i.QTDE), 0) FROM T_ITNFS i WHERE i.CODNF = ? AND i.CDEMP = ? AND "
                             "i.REGITSVEN = T_ITSVEN.REGISTRO)"_s;
    // The subquery is inserted twice and holds two ? marks each time, plus two in the final IN,
    // hence the same pair bound three times. With 10 invoiced so far and 4 on this note, 6 remain;
    // with 3 and 4 the result is 0. The IN leaves sale lines outside this note untouched.
    db.command(u"UPDATE T_ITSVEN SET QTDEATE_IV = CASE WHEN COALESCE(QTDEATE_IV, 0) - %1 < 0 THEN 0 ELSE "
               "COALESCE(QTDEATE_IV, 0) - %1 END WHERE REGISTRO IN (SELECT REGITSVEN FROM T_ITNFS WHERE CODNF = ? AND "
               "CDEMP = ?)"_s.arg(invoiced),
               {nota.autocod, nota.cdemp, nota.autocod, nota.cdemp, nota.autocod, nota.cdemp});
    // Only titles still in state 'A' change. Company, model and series are matched too, because
    // the same number can recur across them.
    if (cancelarTitulos)
        db.command(u"UPDATE T_REC SET STATIT = 'C', OBSTIT = ?, DTSTA = ?, USUSTA = ? WHERE STATIT = 'A' AND NUMNF = ? "
                   "AND EMPNF = ? AND MODNF = ? AND SERIENF = ?"_s,
                   {u"Titulo cancelado pelo cancelamento  da nota '"_s + nota.numnf + u"'"_s, dia, usuario, nota.numnf,
                    nota.cdemp, nota.ModeloDaChave(), nota.serie});
    tx.commit();
}

} // namespace vx::nfe
