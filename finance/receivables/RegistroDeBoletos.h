#pragma once

#include "core/util/Currency.h"
#include "core/util/Setting.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
class TT_CLI;
class TT_EMP;
}

namespace vx::finance {

// The one company (by its CNPJ) for which the batch screen offers "Gerar
// Boletos"; the service's base address is the digital bank's gateway of
// the PIX settings ("<base>bt/token", "<base>bt/boleto").
const Setting &CnpjDoRegistroDeBoletos();
bool RegistroDeBoletosDisponivel(const QString &cnpjDaEmpresa);

// A marked title of the batch list.
struct TituloParaRegistro
{
    int nrtit = 0, seqtit = 0;
    Currency valtit, jurdia, mulven;
    QDate ventit;
    QString numnf, decta;
    int codcli = 0, empcli = 0;
};

// The registration array, keys in the service's order, every character
// below 32 or above 127 written as a \u escape. `clientes` holds the
// customer of each title, in the same order.
QByteArray CorpoDoRegistro(const QList<TituloParaRegistro> &titulos, const QList<TT_CLI> &clientes,
                           const TT_EMP &empresa);
// The token request's body.
QByteArray CorpoDoToken(const QString &clientId, const QString &segredo);

// Registers the marked titles at the service with the credentials of the
// carrier (the first four characters of the carrier box): TLS verified, 15 s
// for the registration. Nothing is written locally. The service's refusals
// and an empty token are errors with its status and answer.
void RegistrarBoletos(Session &session, const QString &portador, const QList<TituloParaRegistro> &titulos,
                      const TT_EMP &empresa, const QString &caFile = {});

// The same in two steps, so that a screen reads the database on its own
// thread and leaves the two calls to the service to a worker: what is read
// (the carrier's credentials and the body), then the calls.
struct RegistroPronto
{
    QString clientId, segredo;
    QByteArray corpo;
    QString endereco; // the service's base address, "/bt" included
};
RegistroPronto PrepararRegistroDeBoletos(Session &session, const QString &portador,
                                         const QList<TituloParaRegistro> &titulos, const TT_EMP &empresa);
void EnviarRegistroDeBoletos(const RegistroPronto &registro, const QString &caFile = {});

// One boleto at the gateway ("bt/boleto"), as the issuing screen registers
// it title by title.
struct DadosDoBoletoGateway
{
    QString valor, vencimento, identificador_externo, descricao;
    QStringList instrucao;
    QString pagador_nome, pagador_documento, pagador_endereco_cep, pagador_endereco_cidade, pagador_endereco_uf,
        pagador_endereco_rua, pagador_endereco_numero, pagador_endereco_complemento, pagador_endereco_bairro;
    QString multa, juros, data_limite_desconto, desconto;
    int dias_expirar = 30;
    QString cliente_nome, cliente_tipo_documento, cliente_numero_documento, cliente_e_mail;
};

// The request, members in the gateway's order, indented by two blanks,
// every character below 32 or above 127 written as a \u escape; "instrucao"
// holds the lines not blank, then " " up to two; "complemento" only when
// not blank.
QByteArray GerarJsonBoleto(const DadosDoBoletoGateway &dados);

// The token of an account at the gateway (base address a setting, TLS
// verified, 15 s). A status other than 200: "Auth falhou [%d]: %s"; a reply
// without a token is an error too.
QString ObterTokenGateway(const QString &clientId, const QString &segredo, const QString &caFile = {});

struct RespostaDoGateway
{
    QString idBoleto, link, linhaDigitavel, nossoNumero;
    QByteArray corpo;
};

// Registers one boleto: 200 to 202 go on; 500 to 599 "Erro no servidor
// (%d): %s", any other "StatusCode inesperado (%d): %s"; a reply wrapped in
// single quotes is unwrapped; it must be an object with "data" holding
// "id_boleto", "link", "linha_digitavel" and "nosso_numero".
RespostaDoGateway RegistrarBoletoGateway(const QByteArray &json, const QString &token, const QString &caFile = {});

} // namespace vx::finance
