#pragma once

#include "sales/counter/TabelaDePreco.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx::sales::pedidos {

// What leaving the customer code decides before and after its lookups: by
// phone first where the installation looks customers up by phone (a phone
// number is never a code), the import of an earlier order for a long code,
// and the code looked up, the consumer's for an empty field.
class ResolucaoDoCliente
{
public:
    enum class PeloFone {
        Escolher,        // two or more customers with that phone: the user picks one
        OUnico,          // exactly one: that customer
        PerguntarAgenda, // none: the phone book may be searched; the order stays with the consumer
    };

    ResolucaoDoCliente(bool consPeloFone, int consumidor) : m_consPeloFone(consPeloFone), m_consumidor(consumidor) {}

    bool procuraPeloFone(const QString &digitado) const;
    static PeloFone achadosPeloFone(qsizetype achados);
    // A code of eight characters or more of another customer than the
    // consumer: the customer's information with "Importar".
    bool importaPedidoAnterior(const QString &digitado) const;
    int codigo(const QString &digitado) const;
    // Enter in the customer name: the item's description when the order's
    // form is the cash form, else the payment form.
    static bool nomeLevaAoItem(int cdfpgEscolhida, int formaAVista) { return cdfpgEscolhida == formaAVista; }

private:
    bool m_consPeloFone;
    int m_consumidor;
};

// What the payment form and type chosen set on the order.
class EscolhaDoPagamento
{
public:
    // A numbered card form ("3X CARTAO"), usable by blocked customers and
    // not offered at the counter, pays by card; a form whose description
    // does not begin with a digit simply is not one.
    static bool cartaoNumerado(const QString &cartao, const QString &dispBloq, const QString &dispVen,
                               const QString &defpg);
    // Leaving the form reloads the types, unless it is the cash form with the cash type.
    static bool recarregaTipos(int cdfpg, int cdtpg, int formaAVista, int tipoDinheiro)
    {
        return !(cdfpg == formaAVista && cdtpg == tipoDinheiro);
    }

    // The payment type's row (`t_tpgto`), as far as the order reads it.
    struct Tipo
    {
        bool negaDesconto = false;
        std::optional<Currency> descontoMaximo; // none: no limit
        QString naoComissiona;
        QString duplicatas; // "C": by card
    };
    struct CondicoesDoTipo
    {
        bool negaDesconto = false;
        Decimal descontoMaximo = Decimal::fromInt(100);
        QString naoComissiona;
        bool cartao = false;
    };
    // A type not found refuses nothing, limits nothing and is no card.
    static CondicoesDoTipo doTipo(const std::optional<Tipo> &tipo);
};

// The price tables of the order: those the payment form offers, and the one
// chosen in the list.
class TabelasDaEscolha
{
public:
    struct Taxa
    {
        Decimal taxa;
        QString tipo; // "A" adds, "D" takes off, "X" none chosen
    };
    struct Oferta
    {
        QList<TabelaDePreco> tabelas; // the list's entries, in order
        int vale = 0;                 // the table in force
        std::optional<Taxa> taxa;     // the rate of the table in force, when it is listed
    };
    // The form's table, else the customer's, else table 1; a form without a
    // table lists every table only to a user who may sell with another one.
    // A negative rate takes off its absolute value.
    static Oferta daForma(const QList<TabelaDePreco> &todas, int codtabDaForma, int tabelaDoCliente,
                          bool outraTabela);
    // The tables listed at the customer load: the customer's own first,
    // then every other defined one. A table of the customer's own
    // (`propria`) that no longer exists is still listed first, as "000-"
    // with no rate and no kind.
    static QList<TabelaDePreco> doCliente(const QList<TabelaDePreco> &todas, int tabelaDoCliente,
                                          bool propria = false);
    // No table chosen: no rate and kind "X".
    static Taxa nenhuma() { return {Decimal(), QStringLiteral("X")}; }
    // The table chosen: its rate, which is also the order's financial rate
    // when it adds ("A").
    static Taxa escolhida(const TabelaDePreco &t) { return {Decimal::fromCurrency(t.taxa), t.tipo}; }
    static bool taxaFinanceira(const Taxa &t) { return t.tipo.trimmed() == u"A"; }
};

// What leaving the customer's purchase-order number leads to, by the kind
// of the company (the first two characters of TIPOEMP).
class OrdemDeCompraDoPedido
{
public:
    enum class Destino {
        Nada,
        ConferirRepetidas, // "01": an order with the same number needs a supervisor
        Veiculo,           // "03", "05": the number is a plate, its vehicle's data asked
        Equipamento,       // "04": an order without its piece asks for it
    };
    static Destino destino(const QString &tipoEmp, const QString &numero, bool cadastrouEquipamento);
    static QString avisoDeRepetida(qint64 nrven, const QDateTime &emissao);

    // The order keeps the purchase-order number in the ten characters of its
    // column: the box takes no more, and a serial handed in keeps no more.
    static constexpr int Tamanho = 10;
    struct Serial
    {
        QString numero; // what the order keeps
        QString aviso;  // why it is not the whole serial; empty when it is
    };
    // A piece's serial number handed to the order as its purchase-order number.
    static Serial doSerial(const QString &serial);
};

} // namespace vx::sales::pedidos
