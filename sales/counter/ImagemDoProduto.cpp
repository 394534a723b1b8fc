#include "sales/counter/ImagemDoProduto.h"

#include "core/net/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace vx::sales {

QString NomeDoArquivoDaUrl(const QString &url)
{
    QString t = url.trimmed();
    const qsizetype q = t.indexOf(u'?');
    if (q >= 0)
        t = t.left(q);
    const qsizetype barra = qMax(t.lastIndexOf(u'/'), t.lastIndexOf(u'\\'));
    return barra >= 0 ? t.mid(barra + 1) : t;
}

QString MontarUrlSecundariaDaImagem(const QString &locfotitem, const QString &servidorFtp, const QString &ipLocal)
{
    const QString arquivo = NomeDoArquivoDaUrl(locfotitem);
    if (arquivo.isEmpty())
        return {};
    QString h = servidorFtp.trimmed();
    h.remove(QStringLiteral("https://"), Qt::CaseInsensitive);
    h.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
    h = h.section(u'/', 0, 0).section(u':', 0, 0);
    if (!h.isEmpty())
        return QStringLiteral("http://%1:800/produtos/%2").arg(h, arquivo);
    if (ipLocal.isEmpty())
        return {};
    return QStringLiteral("http://%1/produtos/%2").arg(ipLocal, arquivo);
}

int CarregadorDeImagem::Iniciar(const QString &primaria, const QString &secundaria, QObject *contexto,
                                std::function<void(const QByteArray &)> aplicar, int orcamentoMs)
{
    const int id = ++m_id;
    QPointer<QObject> alvo(contexto);
    std::atomic<int> *atual = &m_id;
    (void)QtConcurrent::run([=] {
        QElapsedTimer relogio;
        relogio.start();
        // An address that ran out of time has used the whole budget. The
        // transfer's clock and this one differ by a fraction of a
        // millisecond, so the budget left after a time-out can read as 1 ms
        // and must not buy the next address a try.
        bool esgotado = false;
        const auto tentar = [&](const QString &url, QByteArray &bytes) {
            const QString u = url.trimmed();
            if (u.isEmpty() || esgotado)
                return false;
            const qint64 resta = orcamentoMs - relogio.elapsed();
            if (resta <= 0)
                return false;
            HttpRequest r;
            r.url = QString(u).replace(u' ', QStringLiteral("%20"));
            r.connectTimeoutMs = int(resta);
            r.timeoutMs = int(resta);
            const HttpResponse resposta = HttpClient::perform(r);
            esgotado = resposta.timedOut;
            if (!resposta.ok())
                return false;
            bytes = resposta.body;
            return true;
        };
        QByteArray bytes;
        if (!tentar(primaria, bytes) && !tentar(secundaria, bytes))
            return;
        // Posted to the application, which outlives the screen: the screen may
        // be gone by the time the answer arrives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alvo, atual, id, bytes, aplicar] {
                // A later item started another load: this picture is stale.
                if (alvo && atual->load() == id && !bytes.isEmpty())
                    aplicar(bytes);
            },
            Qt::QueuedConnection);
    });
    return id;
}

} // namespace vx::sales
