#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <span>

// The boletos the program lays out itself, one row per bank: which layout,
// how an own number looks and gets its digit, the free field of the barcode,
// the instruction lines of each copy, where the barcode sits, when the
// number is stored and how many previews. The digits come from the
// routines of the engine, so every screen that prints one gets the same.
namespace vx::boleto::fixo {

enum class Layout { BancoDoBrasil, Hsbc, Bradesco, Itau, Amazonia, PeloComponente };

// The instruction lines a copy may carry, in the order the row lists them.
enum class Linha {
    Juros,            // always, also "R$ 0,00"
    JurosSeHouver,    // only with a daily interest above zero
    MultaSeHouver,    // only with a fine above zero
    Protesto,         // always, with the days as typed
    ProtestoEmCincoDias, // always "PROTESTAR APÓS 5 DIAS DE VENCIMENTO"
    ProtestoSeHouver, // left out when the days are "0"
    ValorDaNota,
    Mensagem,         // the settings' boleto message
    Observacao,       // the title's note
    NumeroDaNota,     // "NUMERO DA NOTA: " + invoice + " - " + company
    Pedido,
    PedidoAparado,
    Vazia,
    Sistema,          // ">>>" + system name + ":"
    SistemaHsbc,      // the same ending with ":)"
};

// Who prints: the issuing screen, or the receivables query printing its
// marked titles; the two word a few instruction lines and boxes their own way.
enum class Caminho { Emissao, Consulta };

struct Geometria
{
    int altura = 0, esquerda = 0, topo = 0, largura = 0;
};

// The account and title values a boleto is made of, as stored.
struct ContaDoBoleto
{
    QString carteira, contrato, agencia, digAgencia, conta, digConta, cbhost;
};

struct TituloDoBoleto
{
    QString nrtit, seqtit;
    QDate vencimento, emissao;
    Currency valor;    // ValTit
    Currency desconto; // vldesc
    Currency jurosDia, multa; // percent
    QString observacao, numnf;
};

// What the instruction lines are built from besides the title.
struct TextosDoBoleto
{
    QString diasDeProtesto;  // as the screen shows them
    QString mensagem;        // settings
    QString nomeDoSistema;
    QString nomeDaEmpresa;
    // The title's own invoice: the one it was issued with, else the one of
    // its order; a title of neither has none.
    bool temNota = false;
    Currency valorDaNota;
    QString numeroDaNota;
    QString numeroDoPedido; // the title's order; empty when it has none
};

struct BancoFixo;

// The numbers of one boleto.
struct BoletoFixo
{
    const BancoFixo *banco = nullptr;
    QString nossoNumero;         // as stored in NOSSONUM
    QString digito;              // as stored in DIGITONUM
    QString nossoNumeroImpresso; // "Nosso Número" and "Código de Baixa"
    QString campoLivre;          // 25 digits
    QString codigoBarras;        // 44 digits
    QString linhaDigitavel;
};

struct BancoFixo
{
    const char *numero;         // the carrier as the account code gives it: "237"
    const char *nome;
    const char *codigoImpresso; // "237-2" on the three copies
    const char *bancoDasBarras; // head of the barcode: bank 104 prints on Banco do Brasil's
    Layout layout;
    int digitosDoNumero;        // places of a new own number, zero-filled
    // The digit stored with the own number and the printed own number.
    QString (*digito)(const QString &nossoNumero, const ContaDoBoleto &conta);
    QString (*impresso)(const QString &nossoNumero, const QString &digito, const ContaDoBoleto &conta);
    // The 25 digits after the amount.
    QString (*campoLivre)(const BoletoFixo &boleto, const ContaDoBoleto &conta, const QDate &vencimento);
    std::span<const Linha> instrucoesDaCopia2;
    std::span<const Linha> instrucoesDaCopia3;
    Geometria barras;
    int previas;              // previews before a new number is stored
    bool gravaAntesDaPrevia;  // the number is stored before the boleto shows
    bool postaNaLista;        // the list row shows the number after printing
    bool guardaOImpresso;     // NOSSONUM keeps the printed own number
    // The receivables query's instruction lines.
    std::span<const Linha> instrucoesDaConsulta2;
    std::span<const Linha> instrucoesDaConsulta3;
    const char *localDePagamento;
    const char *especie;          // "Espécie Doc." of copies 2 and 3
    const char *carteiraImpressa; // null: the account's wallet
    const char *aceite2;          // copy 2's acceptance on the issuing screen's print
    const char *aceite2NaConsulta;
};

// The rows, one per bank.
std::span<const BancoFixo> BancosFixos();

// The row of a bank number; null for a bank printing none.
const BancoFixo *BancoFixoDoNumero(int numero);
// The row of a bank entry of the screens ("237-BRADESCO"): the account code
// before the first "-" by the carrier rule every screen uses; null for a
// bank printing none or an entry naming no bank.
const BancoFixo *BancoFixoDaEntrada(const QString &entrada);

// The places of a new own number: HSBC's host code goes in front of it
// within the ten the barcode has for both.
int LugaresDoNossoNumero(const BancoFixo &banco, const ContaDoBoleto &conta);
// A new own number from the account's counter, in the bank's places;
// refused when the counter has outgrown them (cutting would repeat one).
QString NovoNossoNumero(const BancoFixo &banco, qint64 contador, const ContaDoBoleto &conta = {});

// The numbers of one boleto from a stored or new own number ("0" or empty
// print as "1"); refused with a message naming the field when the own
// number is not a number or the barcode does not come out with 44 digits.
BoletoFixo MontarBoleto(const BancoFixo &banco, const ContaDoBoleto &conta, const TituloDoBoleto &titulo,
                        const QString &nossoNumero, bool guardado);

// The amount a boleto charges: value less discount.
Currency ValorDoBoleto(const TituloDoBoleto &titulo);

// The instruction lines of copy 2 or 3 of a bank for who prints.
std::span<const Linha> InstrucoesDaCopia(const BancoFixo &banco, Caminho caminho, int copia);
// "APÓS O VENCIMENTO COBRAR MORA DE R$ 2,00 AO DIA": the value times the
// daily rate in percent.
QString LinhaDeMora(Currency valor, Currency jurosDia);
// "PROTESTAR APÓS 5 DIAS DE VENCIMENTO" for the days as typed.
QString LinhaDeProtesto(const QString &dias);
// The instruction lines of a list.
QStringList LinhasDeInstrucao(std::span<const Linha> linhas, const TituloDoBoleto &titulo, const TextosDoBoleto &textos);

// The "Agência/Código Cedente" box of a bank's page: "1234-5/0098765-4" on
// Banco do Brasil's and Bradesco's, the account in six places on Banco da
// Amazônia's, "1234 0987654" on HSBC's, "1234/98765-4" on Itaú's.
QString AgenciaECodigoDoBeneficiario(const BancoFixo &banco, const ContaDoBoleto &conta);

// "Empresa - CNPJ: 11.222.333/0001-81".
QString LinhaDoBeneficiario(const QString &nomeDaEmpresa, const QString &cnpj);

} // namespace vx::boleto::fixo
