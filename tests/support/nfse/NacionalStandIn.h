#pragma once

#include "tests/support/StandIn.h"
#include "tests/support/nfse/CasosDeResposta.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::test {

// The national NFS-e API on 127.0.0.1 over HTTPS with a client certificate
// of the test CA required. It takes the DPS at POST /SefinNacional/nfse and
// the event request at POST /SefinNacional/nfse/<key>/eventos, each as a JSON
// object with one member holding the XML gzip-compressed and Base64-encoded
// ("dpsXmlGZipB64", "pedidoRegistroEventoXmlGZipB64"). Every request is
// checked as the API would: method, path, content type, the JSON, the
// Base64 and gzip (inflated by the gzip tool), the XML against the published
// national 1.01 schema (xmllint), its signature (xmlsec1, the signer chained
// to the test CA) and, for an event, the key of the path against the
// document's. A request that fails a check gets HTTP 400 with an error
// naming it, and the check goes to Falhas(). The answer of a request that
// passes comes from the case folders under respostas/nacional.
class NacionalStandIn
{
public:
    using Caso = CasoDeResposta;

    NacionalStandIn();
    ~NacionalStandIn();

    // The endpoint the city table names: https://127.0.0.1:<port>/SefinNacional/nfse
    QString url() const;
    // The API's root, https://127.0.0.1:<port>/SefinNacional, after which a
    // client puts the operation's path ("/nfse", "/dps/<id>").
    QString urlBase() const;
    // The key the stand-in gives the DPS of that id: its 42 digits, seven
    // more and the modulo-11 check digit.
    static QString ChaveDoDps(const QString &idDps);
    // A note the queries by key find, as if it had been issued here.
    void AdicionarNota(const QString &chave, const QString &dps);
    void setCaso(Caso caso);
    int Pedidos() const;
    QStringList Falhas() const;
    // The documents received, inflated, and the paths they came to.
    QStringList Documentos() const;
    QStringList Caminhos() const;
    StandInServer &server() { return *m_server; }

    static QString NomeDoCaso(Caso caso) { return vx::test::NomeDoCaso(caso); }

private:
    StandInResponse responder(const StandInRequest &r);
    StandInResponse recusar(const QString &motivo);
    // The GET operations: GET /dps/<id>, /nfse/<key>, /nfse/<key>/eventos,
    // /danfse/<key> (the PDF of the case folder), /DFe/<nsu> and
    // /NFSe/<key>/Eventos. A key or id of another form is refused; in the
    // success case a note that was not issued here is not found (404).
    StandInResponse consultar(const StandInRequest &r, Caso caso);
    std::unique_ptr<StandInServer> m_server;
    CasosDeResposta m_casos;
    mutable QMutex m_mutex;
    Caso m_caso = Caso::Sucesso;
    int m_pedidos = 0;
    QStringList m_falhas, m_documentos, m_caminhos;
    QHash<QString, QString> m_emitidas, m_dpsPorId; // key → DPS; DPS id → key
    QString m_ultimaChave;
};

} // namespace vx::test
