#pragma once

#include "core/db/ConnectionInfo.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QJsonObject>
#include <QString>

#include <functional>

namespace vx {
class Session;
}

namespace vx::platform {

// Activates the company on the platform and makes the first full upload of
// its catalogue. The state lives in the company row, so a later Executar
// goes on from wherever it stands: no request yet (the company's parameters
// go, the request is stored, then its notice is published), request pending
// (its status is asked), approved (credentials stored, catalogue uploaded,
// "ACTIVE" stored). Only allow-listed columns leave the shop: no password,
// secret, token, hash or certificate ever does.
class TOnboardingPlataformaDigital
{
public:
    // The progress window's step, on the thread that called Executar.
    using Etapa = std::function<void(const QString &titulo, const QString &mensagem)>;

    TOnboardingPlataformaDigital(int empresa, const TVendrixDbConnectionInfo &conexao);

    // Runs the work on a worker of its own, keeping the caller's events going,
    // and gives the information message to show; raises vx::Error. A second
    // run while one is going (the approval arriving during a menu-started
    // run) is refused.
    QString Executar(const Etapa &etapa = {});

    // The allow-lists of the parameters, by table.
    static QStringList ColunasPermitidas(const QString &tabela);
    // Test seam: time-outs of the exchanges.
    void setTempos(int conexaoMs, int respostaMs);

    static constexpr int TamanhoDoLote = 500;

private:
    QString executar(Session &s, const std::function<void(const QString &)> &etapa);
    void CarregarBaseURL(Session &s);
    void CarregarCredenciais(Session &s);
    void CarregarSolicitacao(Session &s);
    QJsonObject EnviarParametros(Session &s);
    QJsonObject ConsultarStatusAtivacao();
    void GravarCredenciais(Session &s, const QString &tenant, const QString &clientId, const QString &secret);
    void GravarStatusSolicitacao(Session &s, const QString &status, const QString &requestId, const QString &pollToken);
    QJsonObject PostBytes(const QString &recurso, const QByteArray &corpo, Session &s, bool comCredenciais);
    QString Enviar(Session &s, const std::function<void(const QString &)> &etapa);

    int m_empresa;
    TVendrixDbConnectionInfo m_conexao;
    int m_conexaoMs = 30000;
    int m_respostaMs = 120000;
    QString m_baseUrl;
    CredenciaisM2M m_credenciais;
    QString m_tenant;
    QString m_requestId;
    QString m_pollToken;
    QString m_status;
};

} // namespace vx::platform
