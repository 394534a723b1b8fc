#pragma once

#include "sales/cash/ListaDeLinhas.h"
#include "sales/counter/TabelaDePreco.h"

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <vector>

namespace vx::sales {

// What a sale line keeps of its product for the save and the interrupted-
// sale file: the product as the item entry loaded it.
struct ProdutoDaLinha
{
    int cditem = 0;
    int empitem = 0;       // the product's company
    int cdgruit = 0;
    QString deitem;
    QString undven;
    QString codcst;
    QString ItProdSN;      // a composite product
    QString tpcomven;      // the line's commission type
    Currency preco;        // list price
    Currency precomin;     // minimum price
    Currency Precopromo;
    Currency pesolq;       // net weight, the line's gross weight
    Currency icms_l;       // the tax situation's rate
    Currency Aliquota;
    Currency custo;
    Currency notifica_p;
};

// The header of the sale being rung up: the fields the counter reads and
// writes before the save.
struct CabecalhoDoPdv
{
    qint64 NRVEN_V = 0;     // > 0: an order of the sales desk is loaded
    qint64 AUTOCOD_V = 0;
    int CDEMP_V = 0;
    int CDCLI_V = 0;
    int EMPCLI = 0;
    int CDVEN_V = 0;
    QString CODUSU_V;
    int CDFPG_V = 0;
    int CDTPG_V = 0;
    QString STATUS_V;
    Currency TOTPRO_V;
    Currency VDESC_V;
    Currency PDESC_V;
    Currency VLR_ACRESC;
    Currency TOTVEN_V;
    Currency TOTNF_V;       // the sale at minimum prices
    Currency VLRPGDINH;
    QString CPFNFC;
    QString NRPEDCLI_V;     // the customer's order reference ("PROP" + a quote's number)
    QString TROCREQ;
    int CODCOMAN = 0;
};

// A receivable title settled at the register: no lines, only what the
// cashier takes for it (the amount due today, or what was typed).
struct TituloDoPdv
{
    int autocod = 0;
    Currency valor;
};

// A complement the cashier picked for a sale line (mtComp).
struct ComplementoDaLinha
{
    int ITEM = 0;      // the line's number, from 1
    int CDITEM = 0;    // the line's product
    int CDCMP = 0;     // the complement's product
    QString DESCRICAO;
};

// The sale in progress at the counter: its header, its lines (a cancelled
// line stays, marked), its payments and the totals, in exact money. The
// screen's labels only show these values.
class VendaDoPdv
{
public:
    VendaDoPdv();

    CabecalhoDoPdv &cabecalho() { return m_cab; }
    const CabecalhoDoPdv &cabecalho() const { return m_cab; }
    ListaDeLinhas &itens() { return m_itens; }
    const ListaDeLinhas &itens() const { return m_itens; }
    ListaDeLinhas &pagamentos() { return m_pagamentos; }
    const ListaDeLinhas &pagamentos() const { return m_pagamentos; }
    const ProdutoDaLinha &produto(int linha) const { return m_produtos.at(size_t(linha)); }

    bool temItens() const { return m_itens.quantidade() > 0; }

    // An order of the sales desk loaded into the counter: its totals are the
    // order's own (TOTPRO_V, VDESC_V, VLR_ACRESC, TOTVEN_V of the header) and
    // what was received for it before comes off the total to pay.
    void marcarPedidoImportado(Currency jaRecebido);
    bool pedidoImportado() const { return m_importado; }
    Currency jaRecebido() const { return m_jaRecebido; }

    // A title being settled: the payment entry takes its amount.
    void definirTitulo(const TituloDoPdv &titulo) { m_titulo = titulo; }
    const TituloDoPdv &titulo() const { return m_titulo; }
    bool temTitulo() const { return m_titulo.autocod > 0; }
    int linhasAtivas() const;

    // The sum of the totals of the lines that are not cancelled.
    Currency subtotal() const;
    Currency desconto() const { return m_cab.VDESC_V; }
    Currency taxaDeEntrega() const { return m_cab.VLR_ACRESC; }
    // Subtotal − discount + delivery fee; an imported order's total plus its
    // fee less what was received; a title's amount.
    Currency totalAPagar() const;
    void definirDesconto(Currency valor) { m_cab.VDESC_V = valor; }
    void definirTaxaDeEntrega(Currency valor) { m_cab.VLR_ACRESC = valor; }

    // The pending quantity ("1,000" when none): the text as typed after "*".
    QString multiplicador() const { return m_multiplicador; }
    void definirMultiplicador(const QString &texto) { m_multiplicador = texto; }
    // The multiplier read as a number ("." removed, decimal comma); a text
    // that is not a number raises vx::Error with a message for the cashier.
    Currency quantidadePendente() const;
    static QString MultiplicadorPadrao();

    // A sale line: the price cut to whole cents, the total quantity × that
    // price cut to cents; the minimum-price total grows by quantity ×
    // minimum price. Returns the line's number (from 1).
    int AdicionarItem(const ProdutoDaLinha &produto, Currency preco, Currency quantidade, int cdven, int cdemp);
    void AdicionarPagamento(int cdtpg, const QString &descricao, Currency valor, int parcelas);
    void LimparPagamentos();

    // Cancels line `numero` (from 1): it stays in the list, marked; its
    // total leaves the subtotal and its minimum-price share TOTNF_V. A
    // line that is not there, or already cancelled, raises vx::Error with
    // the cashier's message and changes nothing.
    Currency CancelarItem(int numero);
    bool cancelada(int numero) const;

    // The complements of the lines; a cancelled line loses its own.
    void RegistrarComplemento(const ComplementoDaLinha &c) { m_complementos << c; }
    QList<ComplementoDaLinha> ComplementosDaLinha(int numero) const;
    const QList<ComplementoDaLinha> &complementos() const { return m_complementos; }

    // The quantity of a product on the lines that are not cancelled.
    Currency QuantidadeDoItemNaLista(int cditem) const;

    // The header fields taken from the screen before the save.
    void PreencherCabecalhoVenda(int cdcli, int empcli, int cdemp, int cdven, const QString &codusu,
                                 Currency pagoEmDinheiro);

    // The amount box refilled when the payment mode is chosen: with a
    // discount, the total to pay less what was received; without one, none.
    std::optional<Currency> ValorParaRecarga(Currency totalRecebido) const;

    // An empty sale again (header, lines, payments, multiplier). The price
    // table chosen stays for the next sale.
    void limpar();

    // The price table the cashier chose: saved as the sale's CODTAB.
    void definirTabelaDePreco(const TabelaDePreco &tabela) { m_tabela = tabela; }
    const TabelaDePreco &tabelaDePreco() const { return m_tabela; }

    static QString Formato(Currency valor) { return valor.toString(2); }

private:
    CabecalhoDoPdv m_cab;
    ListaDeLinhas m_itens;
    ListaDeLinhas m_pagamentos;
    std::vector<ProdutoDaLinha> m_produtos;
    QList<ComplementoDaLinha> m_complementos;
    QString m_multiplicador;
    TabelaDePreco m_tabela;
    bool m_importado = false;
    Currency m_jaRecebido;
    TituloDoPdv m_titulo;
};

} // namespace vx::sales
