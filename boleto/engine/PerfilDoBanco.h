#pragma once

#include "boleto/engine/ChaveAsbace.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vx::boleto {

// How the boleto shows the beneficiary's code, by the row's "campo_cedente".
enum class CampoDoCedente {
    AgenciaEConta,           // empty: agency-digit/account-digit, as typed
    AgenciaBarraConta,       // "agencia/conta": agency/account, no digits
    AgenciaBarraCodigo,      // "agencia/codigo": agency/beneficiary code
    AgenciaComDigitoECodigo, // "agenciadigito/codigo": agency and its digit together/code
    AgenciaECodigo,          // "agencia-digito/codigo": agency-digit/beneficiary code
    AgenciaENumeroDaConta    // "agencia-digito/numero_da_conta-digito": the account without its leading zeros
};

// One collection type of the bank table: the constants a bank class starts
// from. Codes are sets of whole codes ("1", "2", "3"), never substrings of
// one text.
struct PerfilDoBanco
{
    int ordinal = 0;       // value of the collection type
    QString tipoCobranca;  // its name, as the bank accounts store it ("cobBradesco")
    QString classe;        // the class of rules; empty: the defaults alone
    int Numero = 0;
    int Digito = 0;
    QString Nome = QStringLiteral("Não definido");
    int TamanhoMaximoNossoNum = 10;
    int TamanhoAgencia = 4;
    int TamanhoConta = 10;
    int TamanhoCarteira = 0;
    int TamanhoNumeroDocumento = 15;
    QStringList CodigosMoraAceitos{QStringLiteral("1"), QStringLiteral("2")};
    QStringList CodigosGeracaoAceitos{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                      QStringLiteral("8"), QStringLiteral("9")};
    bool aceita240 = true;
    bool aceita400 = true;
    // The bank's own words for a refused layout; empty: the engine's message.
    QString MensagemLeiauteRecusado;
    int LayoutVersaoArquivo = 0;
    int LayoutVersaoLote = 0;
    QString DensidadeGravacao;
    QString CodParametroMovimento;
    int ModuloMultiplicadorInicial = 0;
    int ModuloMultiplicadorFinal = 0;
    int ModuloMultiplicadorAtual = 0;
    // The own-number digit a remainder of modulo 11 turns into where the
    // bank does not take the calculator's digit ("P" for remainder 1 on the
    // Bradesco model); by remainder.
    QMap<int, QString> SubstituicoesDoDigito;
    // The own-number digit of the banks that take modulo 10 (weights 2, 1
    // from the right) over agency + wallet + own number, the own number
    // zero-filled to TamanhoMaximoNossoNum; the wallets listed here leave the
    // agency out of that base.
    bool digitoModulo10 = false;
    QStringList carteirasSemAgenciaNoDigito;
    // The bank that collects the titles of a correspondent bank is `Numero`;
    // this is the correspondent's own number (0: none).
    int NumeroCorrespondente = 0;
    // The bank the CNAB 400 header names, where it is not this row's own
    // number and name (a correspondent, or the collecting bank's partner);
    // -1 and empty: `Numero` and `Nome`.
    int NumeroNoArquivo = -1;
    QString NomeNoArquivo;
    // The CNAB 400 header carries the day of writing, whatever file date the
    // screen set.
    bool headerComDataAtual = false;
    // The bank takes a beneficiary without the agency's or the account's
    // check digit.
    bool digitoDaAgenciaOpcional = false;
    bool digitoDaContaOpcional = false;
    // The boleto shows the own number with its check digit after a hyphen.
    bool nossoNumeroComDigito = false;
    CampoDoCedente campoDoCedente = CampoDoCedente::AgenciaEConta;
    int CasasDecimaisMoraJuros = 2;
    int DigitosSequencialArquivoRemessa = 2;
    // "Pagar preferencialmente nas agencias do %s" unless the bank has its own.
    QString LocalPagamento = QStringLiteral("Pagar preferencialmente nas agencias do %s");
    // The prefixes of the bank's record tables ("bradesco" for "bradesco-240-p"),
    // comma-separated: a member of another bank's model lists its own first
    // and then the model's ("athena,bradesco").
    QString registros;
    // Capabilities: the bank builds its whole barcode itself; its records are
    // upper-cased; lengths of its records (a CNAB 400 detail may carry a
    // 44-character access key after position 400).
    bool codigoDeBarrasProprio = false;
    bool registrosEmMaiusculas = true; // CNAB 400 lines
    QList<int> comprimentos240{240};
    QList<int> comprimentos400{400};
    // Guidance texts printed on the boleto (OrientacoesBanco).
    QStringList Orientacoes;
    // The 25-digit check key the bank carries as free field, and how it
    // weighs its digits.
    RegraDaChave chave;
    // The type the issuing screens choose for this FEBRABAN number.
    bool principalDoNumero = false;
    // Other FEBRABAN numbers the screens send to this type (banks whose
    // collection another one runs).
    QList<int> outrosNumeros;
    // The movement code of each occurrence type (by its value) in each
    // layout, from the bank family's table of codes; a type not listed
    // writes "01".
    QHash<int, QString> codigosRemessa240, codigosRemessa400;
};

} // namespace vx::boleto
