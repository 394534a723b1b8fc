#pragma once

#include "boleto/issue/fixed/BancosDoBoletoFixo.h"

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::boleto::fixo {

struct PedidoDoBoletoFixo
{
    QString entradaDoBanco; // "237-BRADESCO" as the bank list shows it
    int autocod = 0;
    QString diasDeProtesto;
    QString mensagem;       // the settings' boleto message
    QString nomeDoSistema = QStringLiteral("Vendrix");
};

struct PagadorDoBoleto
{
    QString nome, documento, rua, numero, bairro, cidade, estado, cep;
};

// Everything one fixed-layout boleto shows.
struct BoletoFixoPronto
{
    const BancoFixo *banco = nullptr;
    BoletoFixo numeros;
    ContaDoBoleto conta;
    TituloDoBoleto titulo;
    PagadorDoBoleto pagador;
    QString beneficiario; // "Empresa - CNPJ: 11.222.333/0001-81"
    QString codigoDoBeneficiario;
    QStringList instrucoes2, instrucoes3;
    bool novo = false; // numbered by this call
};

// Gets the boleto of one open title ready. A title already numbered under
// this carrier prints from its stored number and writes nothing. A new one
// takes the account's next number (UPDATE … RETURNING, so two stations never
// share one), and its NOSSONUM, DIGITONUM, CODPOR and DTSTA are written in
// that same transaction, only once the barcode came out whole: nothing is
// written for a bank without a layout, a refused title or a bad account.
BoletoFixoPronto PrepararBoletoFixo(Session &session, const PedidoDoBoletoFixo &pedido);

} // namespace vx::boleto::fixo
