#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx::sales::pedidos {

// One row of the order screen as the checks read it.
struct LinhaDaChecagem
{
    int item = 0;
    int cditem = 0;
    QString deitem;
    Currency qtde, precpra, precmin, precoatac, precopromo, perdes;
    Currency precoDeLista;            // the product register's price
    bool materiaPrima = false;        // a raw-material row
};

// A raw material composed for a row, with what the stock says of it.
struct MateriaPrimaDaChecagem
{
    int item = 0;                     // the row it belongs to
    int cditem = 0;
    Currency saldoGeral;              // its stock over every location
    bool permiteNegativo = false;
};

// What the checks read of the screen, the settings, the user and the customer.
struct EntradaDaChecagem
{
    QList<LinhaDaChecagem> itens;
    bool temLinhaGravada = true;      // false: only the new row being typed
    QList<MateriaPrimaDaChecagem> materiasPrimas;
    Currency totpro_V, pdesc_v, vdesc_v, descicms_v, descipi_v, descpis_v, desccofins_v;
    QString codigoDoCliente;          // the customer-code field as typed
    int cdcli = 0, empcli = 0;
    QString nrpedcli_v;
    QString condicaoDePagamento;      // the payment-condition combo's text
    int cdfpg = 0, cdtpg = 0;
    QString restricaoDaCondicao;
    int parcelasBoleto = 0;
    bool fpgtoPodeVenderBloq = false;
    bool cartao = false;
    bool dataValida = true;           // the working date of the main form is a date
    bool representante = false;
    bool administrador = false;
    bool podeVenderBloqueados = false;
    bool orcamento = false;           // the screen's "Orçamento" box
    bool exigeOC = false;             // the customer requires a purchase-order number
    bool atacadista = false;
    Currency saldoComprar;            // the customer's remaining credit
    Currency LMTDESC, MAXVENDBALCAO;
    int CODCONS = 0;
    Currency descmaxDoUsuario;
    int cdemp = 0;
    QString usuario;
};

// The supervisor's answer to a release.
struct LiberacaoDoDesconto
{
    bool cancelado = false;
    bool ok = false;
    Currency descmax;                 // the supervisor's largest discount, percent
    QString supervisor;
};

// What the checks ask of the user; the screen answers through dialogs,
// tests through a script.
class DecisoesDaChecagem
{
public:
    virtual ~DecisoesDaChecagem() = default;
    // " Não existe saldo para a matéria prima …": true to sell anyway.
    virtual bool VenderSemSaldo(const QString &pergunta) = 0;
    // The supervisor dialog with its two labels.
    virtual LiberacaoDoDesconto Liberar(const QString &permitido, const QString &concedido) = 0;
};

// Where the screen puts the focus after a stop.
enum class FocoDaChecagem { Nenhum, Desconto, Cliente, Itens, CondicaoDePagamento, OrdemDeCompra };

struct ResultadoDaChecagem
{
    bool passou = false;
    QString mensagem;                 // empty for the stops without a message
    FocoDaChecagem foco = FocoDaChecagem::Nenhum;
    bool abrirNovaLinha = false;      // open a new item row for typing
    // The reference totals.
    Currency TotalPreco, TotalPraticado, totalMin, totalatac, DescMaxPermitido, DescConcedido;
    Currency percentualDesconto;
    bool consFinal = false;
    Currency totalGeral;
    // The in-memory header when the checks passed.
    Currency TOTVEN_V;
    QString UsuAutDesc, GERAUTDESC, DESCAUTGER = QStringLiteral("0");
    QString descricaoAnterior;        // "DESCONTO LIBERADO POR " + supervisor after a release
};

// The checks of "Finalizar" before the confirmation dialog: date, discount
// limits with the supervisor's release, customer, payment condition,
// purchase order, credit and the stock of raw materials; the first that
// fails stops with its message. A working date that is no date stops too
// (an order dated so is wrong data); a percentage over a zero total is
// shown as 0,00 %.
class ChecagemDoPedido
{
public:
    static ResultadoDaChecagem Checar(const EntradaDaChecagem &entrada, DecisoesDaChecagem &decisoes);

    // The reference totals of the rows.
    static void Totais(const EntradaDaChecagem &entrada, ResultadoDaChecagem &r);
    // "R$ 1.234,56 => 12,34 %".
    static QString Rotulo(Currency valor, Currency referencia);
};

} // namespace vx::sales::pedidos
