#pragma once

#include "fiscal/nfse/core/TransporteNFSe.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

// A body sent by the session with the method `metodo` and, when given,
// those extra headers; whatever happens the session gets its POST back, and
// loses the headers it was given here. The reply as it came; the status is
// the caller's to check, once the reply is kept.
QString EnviarComMetodo(vx::dfe::TDFeSSL &ssl, const QByteArray &metodo,
                        const QList<QPair<QByteArray, QByteArray>> &cabecalhos, const QByteArray &corpo,
                        const QString &url, const QByteArray &contentType, const QString &autorizacao);

// The wire of a REST city system: the operation's address followed by the
// path the preparation chose, with the method it chose (a GET sends no
// body), the content type and the authorisation key; the reply is handed on
// once its HTTP status is checked.
class TransporteRestDaCidade : public ITransporteNFSe
{
public:
    struct Forma
    {
        QByteArray contentType;
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        // The message's wire bytes; UTF-8 when none is given.
        std::function<QByteArray(const QString &)> corpo;
        // The certificate is not presented (the session is told on each send).
        bool semCertificado = false;
        // An empty reply is the failure "respondeu sem conteúdo".
        bool exigirConteudo = false;
        // What the caller gets of the reply.
        std::function<QString(const QString &)> resposta;
    };

    TransporteRestDaCidade(vx::dfe::TDFeSSL &ssl, QString caminho, QByteArray metodo, QString chave, Forma forma);
    QString Enviar(const ChamadaNFSe &c) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
    QByteArray m_metodo;
    QString m_chave;
    Forma m_forma;
};

} // namespace vx::nfse
