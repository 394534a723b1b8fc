#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace vx::sales {

// The trimmed text cut before the first "?", then after its last "/" or "\".
QString NomeDoArquivoDaUrl(const QString &url);
// The product picture on the shop's server: "http://" + the FTP server's
// host ("http://" and "https://" removed, path and port dropped) + ":800/produtos/" + the file name;
// without a server, the local address with "/produtos/"; empty when neither
// or no file name.
QString MontarUrlSecundariaDaImagem(const QString &locfotitem, const QString &servidorFtp, const QString &ipLocal);

// The product pictures of the counter: fetched on a worker within one
// budget for the primary and the secondary address together; the bytes come
// back on the context's thread, and only for the latest request, so a slow
// picture never replaces the picture of a later item.
class CarregadorDeImagem
{
public:
    static constexpr int Orcamento = 5000; // ms, both addresses together

    // Starts a request and returns its number; `aplicar` runs on `contexto`'s
    // thread with the bytes when one address answered 2xx and the request is
    // still the latest.
    int Iniciar(const QString &primaria, const QString &secundaria, QObject *contexto,
                std::function<void(const QByteArray &)> aplicar, int orcamentoMs = Orcamento);
    int atual() const { return m_id.load(); }

private:
    std::atomic<int> m_id{0};
};

} // namespace vx::sales
