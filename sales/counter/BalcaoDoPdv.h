#pragma once

#include "sales/counter/EntradaDoPdv.h"

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <functional>

namespace vx::sales {

class ArquivoDeItens;
class ConsultasDoPdv;
class VendaDoPdv;
struct ComplementoDaLinha;
struct ItemDoPdv;

// The settings of the company, the configuration and the user that the
// item entry follows.
struct ConfiguracaoDoBalcao
{
    int cdemp = 0;
    bool bloqueiaVenda = false;       // BLOQUEARVENDAPDV "S"
    bool bloqueiaSemSaldo = false;    // BLOQITEMSEMSALDOPDV "S"
    ModoDaEtiqueta etiqueta;
    bool administrador = false;
    int vendedorDoUsuario = 0;        // the user's CDVEN
    int vendedorDoPdv = 0;            // VENDPDV
    bool empresaAtacadista = false;
    bool comandoAtacadoVisivel = false;
};

// What an Enter in the entry box came to, for the screen to show.
struct ResultadoDaEntrada
{
    enum class Acao {
        Nada,               // the box is emptied, nothing else
        Linha,              // a line was added
        Multiplicador,      // a quantity is pending
        Vendedor,           // a salesperson was chosen (or not found)
        Comandas,           // open the order tabs (after a release when not an administrator)
        PesquisarDescricao, // open the product search with the text
        Recusada,           // refused: show the message, keep the text
    };
    Acao acao = Acao::Nada;
    QString mensagem;
    bool piscar = false;     // red flash and beep before the message
    QString textoDaCaixa;    // what the entry box holds afterwards
    QString ultimoItem;      // lbultimoItem
    QString detalhe;         // Label4: quantity, unit, price and total of the line
    QString imagem;          // the product's picture: a file or a web address
};

// The item entry of the counter: the grammar of an entry, the resolution of
// the product, the price, the checks, the line, the file and the totals.
class BalcaoDoPdv
{
public:
    BalcaoDoPdv(VendaDoPdv &venda, ConsultasDoPdv &consultas, ConfiguracaoDoBalcao config,
                ArquivoDeItens *arquivo);

    ResultadoDaEntrada ProcessarPesquisa(const QString &texto);
    // The product the search chose (a code below 1: cancelled).
    ResultadoDaEntrada IncluirCodigo(int cditem);

    int vendedor() const { return m_vendedor; }
    QString nomeDoVendedor() const { return m_nomeDoVendedor; }
    void definirVendedor(int cdven, const QString &nome);
    bool clienteAtacado = false;
    bool PrecoAtacado = false;
    // SelecionarComplementos: the complements picked for a new line of a
    // product that asks for them (the screen's picker); none when unset.
    std::function<QList<ComplementoDaLinha>(const ItemDoPdv &item, int linha)> SelecionarComplementos;

private:
    ResultadoDaEntrada incluir(const ItemDoPdv &item, Currency quantidade, const QString &codigoDigitado);
    ResultadoDaEntrada naoEncontrado(const QString &mensagem, const QString &texto) const;

    VendaDoPdv &m_venda;
    ConsultasDoPdv &m_consultas;
    ConfiguracaoDoBalcao m_config;
    ArquivoDeItens *m_arquivo;
    int m_vendedor = 0;
    QString m_nomeDoVendedor;
};

} // namespace vx::sales
