/*
 * Answers the questions a DANFE reprint asks before printing. An order number leads to a note
 * number, that to the access key, and the key to the cancelled state and the path of the sent
 * file. The functions keep no state between calls; the remaining ones turn screen or configuration
 * text into checked values.
 */
#include "fiscal/nfe/envio/ReimpressaoDoDanfe.h"

#include "core/db/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfe::reimpressao {

std::optional<QString> NumeroDaNotaDoPedido(Session &session, int cdemp, const QString &pedido)
{
    bool ok = false;
    // Text that is not a whole number, blank included, ends here without a query.
    const qlonglong nrven = pedido.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    QSqlQuery q = session.exec(u"SELECT NUMNF FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? ORDER BY AUTOCOD"_s,
                               {nrven, cdemp});
    if (!q.next())
        return std::nullopt;
    // A note row whose NUMNF is NULL returns empty text, which differs from the nullopt of an
    // order without a note.
    return q.value(0).toString().trimmed();
}

QString ChaveDaNota(Session &session, int cdemp, const QString &numero, bool nfce)
{
    bool ok = false;
    const qlonglong numnf = numero.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    QSqlQuery q = session.exec(
        u"SELECT IDNOTA FROM T_NFS WHERE NUMNF = ? AND TIPONF = ? AND CDEMP = ? ORDER BY AUTOCOD"_s,
        {numnf, nfce ? u"NFC"_s : u"NFE"_s, cdemp});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool NotaCancelada(Session &session, const QString &pastaDoModelo, const QString &chave)
{
    const QString k = chave.trimmed();
    // An empty key would otherwise be compared with rows whose IDNOTA is empty.
    if (k.isEmpty())
        return false;
    // The folder is consulted only when no row of that key is marked cancelled.
    if (session.scalar(u"SELECT COUNT(*) FROM T_NFS WHERE IDNOTA = ? AND ST = 'C'"_s, {k}).toInt() > 0)
        return true;
    // The processed event the cancellation keeps beside the authority's answer.
    return QFileInfo::exists(QDir(QDir(pastaDoModelo).filePath(u"Cancelados"_s)).filePath(k + u"-canc-procEventoNFe.xml"_s));
}

QString ArquivoEnviado(const QString &pastaDoModelo, const QString &chave)
{
    return QDir(QDir(pastaDoModelo).filePath(u"enviados"_s)).filePath(chave.trimmed() + u"-nfe.xml"_s);
}

TpcnVersaoDF VersaoDaTela(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t == u"3.10"_s)
        return TpcnVersaoDF::ve310;
    if (t == u"4.00"_s)
        return TpcnVersaoDF::ve400;
    return TpcnVersaoDF::ve200;
}

std::optional<TpcnVersaoDF> VersaoDaConfiguracao(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t == u"3.10"_s)
        return TpcnVersaoDF::ve310;
    if (t == u"4.00"_s)
        return TpcnVersaoDF::ve400;
    return std::nullopt;
}

QString ProtocoloDpec(const QString &protocolo, const QDateTime &recebimento)
{
    return protocolo.trimmed() + u' ' + recebimento.toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

std::optional<int> Copias(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // " 3 " gives 3, while "2,5", "0" and "100" give none.
    if (!ok || n < 1 || n > 99)
        return std::nullopt;
    return n;
}

} // namespace vx::nfe::reimpressao
