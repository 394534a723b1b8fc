/*
 * Turns what is typed, scanned or picked at the counter into a change of the current sale, and
 * returns a result telling the caller what to show. ProcessarPesquisa tests the text in a fixed
 * order: empty, multiplier, blocks, seller, product. Products found there and codes given to
 * IncluirCodigo meet in incluir, which prices the item, checks the stock, adds the line and saves
 * it to the interrupted-sale file. The pending quantity lives in the sale between calls: one entry
 * sets it and the next accepted line uses it up.
 */
#include "sales/counter/BalcaoDoPdv.h"

#include "sales/cash/ListaDeLinhas.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/RegraDePreco.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/util/Error.h"
#include "core/util/Numbers.h"

namespace vx::sales {

namespace {

const QString NaoEncontrado = QStringLiteral("Produto não encontrado!");
const QString NaoCadastrado = QStringLiteral("Produto não encontrado, ou não cadastrado!!!");

ResultadoDaEntrada resultado(ResultadoDaEntrada::Acao acao, const QString &mensagem = {}, const QString &caixa = {})
{
    ResultadoDaEntrada r;
    r.acao = acao;
    r.mensagem = mensagem;
    r.textoDaCaixa = caixa;
    return r;
}

} // namespace

BalcaoDoPdv::BalcaoDoPdv(VendaDoPdv &venda, ConsultasDoPdv &consultas, ConfiguracaoDoBalcao config,
                         ArquivoDeItens *arquivo)
    : m_venda(venda), m_consultas(consultas), m_config(config), m_arquivo(arquivo)
{
}

// The member is passed to the lines added from now on and the header field belongs to the sale, so
// the two are set together. Lines already in the list are not touched.
void BalcaoDoPdv::definirVendedor(int cdven, const QString &nome)
{
    m_vendedor = cdven;
    m_nomeDoVendedor = nome;
    m_venda.cabecalho().CDVEN_V = cdven;
}

// Sets `piscar`, which resultado leaves at its default, and hands the text back for the box.
ResultadoDaEntrada BalcaoDoPdv::naoEncontrado(const QString &mensagem, const QString &texto) const
{
    ResultadoDaEntrada r;
    r.acao = ResultadoDaEntrada::Acao::Recusada;
    r.mensagem = mensagem;
    r.piscar = true;
    r.textoDaCaixa = texto;
    return r;
}

ResultadoDaEntrada BalcaoDoPdv::ProcessarPesquisa(const QString &digitado)
{
    using Acao = ResultadoDaEntrada::Acao;
    const QString T = digitado.trimmed();
    if (T.isEmpty())
        return resultado(Acao::Comandas, {}, {});
    try {
        // A pending 0, as "*0" leaves it, would make incluir refuse the item, so it becomes 1
        // here. Text that does not read as a number goes back to the default.
        if (m_venda.quantidadePendente().isZero())
            m_venda.definirMultiplicador(QStringLiteral("1,00"));
    } catch (const Error &) {
        m_venda.definirMultiplicador(VendaDoPdv::MultiplicadorPadrao());
    }
    // Tested before the sale block, so a quantity can be set even while selling is blocked. "*3"
    // keeps 3 for the next product, and a lookup that finds nothing does not use it up.
    if (T.startsWith(u'*')) {
        QString q = T;
        q.remove(u'*');
        m_venda.definirMultiplicador(q);
        try {
            m_venda.quantidadePendente();
        } catch (const Error &e) {
            // The pending quantity must read as a number before any line takes it.
            m_venda.definirMultiplicador(VendaDoPdv::MultiplicadorPadrao());
            return resultado(Acao::Recusada, e.message(), {});
        }
        return resultado(Acao::Multiplicador, {}, {});
    }
    const QString texto = LimparEntrada(T).trimmed();
    if (m_config.bloqueiaVenda)
        return {};
    const ValidacaoDaPesquisa v = ValidarPesquisa(texto);
    if (v == ValidacaoDaPesquisa::Recusada)
        return {};
    if (v == ValidacaoDaPesquisa::VirgulaEmNumero)
        return resultado(Acao::Nada, MensagemVirgulaEmNumero(), {});
    // Stands before the seller step too, so a typed entry does not change the seller of an order
    // that already has a number.
    if (m_venda.cabecalho().NRVEN_V > 0)
        return resultado(Acao::Nada,
                         QStringLiteral("Você não pode adicionar itens a um pedido emitido pelo balcão de vendas!!"));

    if (const std::optional<int> cdven = VendedorDaEntrada(texto)) {
        int codigo = *cdven;
        // An unknown code falls back to the user's seller or, when that is not above 0, to the
        // configured one of the counter. If that is not found either, the sale is left with seller
        // 0.
        std::optional<ConsultasDoPdv::Vendedor> ven = m_consultas.ObterVendedor(codigo);
        if (!ven) {
            codigo = m_config.vendedorDoUsuario > 0 ? m_config.vendedorDoUsuario : m_config.vendedorDoPdv;
            ven = m_consultas.ObterVendedor(codigo);
        }
        ResultadoDaEntrada r;
        r.acao = Acao::Vendedor;
        if (!ven) {
            definirVendedor(0, {});
            r.textoDaCaixa = QStringLiteral("VENDEDOR NÃO ENCONTRADO!");
        } else {
            definirVendedor(ven->regra.CDVEN, ven->nome);
        }
        return r;
    }

    Currency q;
    try {
        q = m_venda.quantidadePendente();
    } catch (const Error &e) {
        return resultado(Acao::Recusada, e.message(), T);
    }
    std::optional<ItemDoPdv> item;
    switch (ClassificarEntrada(texto)) {
    case TipoDeEntrada::Descricao:
        return resultado(Acao::PesquisarDescricao, {}, texto);
    case TipoDeEntrada::Codigo: {
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        // Text that does not fit a 64-bit number is looked up as code 0.
        item = m_consultas.PorCodigo(ok ? n : 0);
        if (!item)
            return naoEncontrado(NaoEncontrado, T);
        break;
    }
    case TipoDeEntrada::CodigoDeBarras:
        // A miss is not tested here: it falls to the check after the switch and gets that message
        // instead of the one for codes and labels.
        item = m_consultas.PorBarras(texto);
        break;
    case TipoDeEntrada::Etiqueta: {
        item = m_consultas.PorEtiqueta(texto, CodigoDaEtiqueta(texto, m_config.etiqueta));
        if (!item)
            return naoEncontrado(NaoEncontrado, T);
        // A barcode flagged as no scale label carries no quantity.
        if (item->naovembalanca && item->barcodeit == texto)
            break;
        try {
            // The label's quantity replaces the pending one and is not multiplied by it: with 3
            // pending, a label giving 0.450 sells 0.450. When the label gives none, `q` stays as
            // it was.
            if (const std::optional<Currency> daEtiqueta = QuantidadeDaEtiqueta(texto, m_config.etiqueta, item->produto.preco))
                q = *daEtiqueta;
        } catch (const Error &e) {
            return naoEncontrado(e.message(), T);
        }
        break;
    }
    }
    if (!item || item->produto.cditem == 0)
        return naoEncontrado(NaoCadastrado, T);
    return incluir(*item, q, QString::number(item->produto.cditem));
}

// Takes a product already chosen by its code, so no text is classified. The pending quantity is
// not corrected as in ProcessarPesquisa: a pending 0 is refused by incluir.
ResultadoDaEntrada BalcaoDoPdv::IncluirCodigo(int cditem)
{
    if (cditem < 1)
        return naoEncontrado(NaoEncontrado, {});
    const std::optional<ItemDoPdv> item = m_consultas.Item(cditem);
    if (!item)
        return naoEncontrado(NaoCadastrado, {});
    Currency q;
    try {
        q = m_venda.quantidadePendente();
    } catch (const Error &e) {
        return resultado(ResultadoDaEntrada::Acao::Recusada, e.message(), {});
    }
    return incluir(*item, q, QString::number(cditem));
}

// Every refusal stands before AdicionarItem, so a refused item leaves the list as it was.
ResultadoDaEntrada BalcaoDoPdv::incluir(const ItemDoPdv &item, Currency q, const QString &codigo)
{
    using Acao = ResultadoDaEntrada::Acao;
    const ProdutoDaLinha &p = item.produto;
    // A product without a tax situation is not sold, silently.
    if (p.codcst.isEmpty())
        return {};
    if (q <= Currency())
        return resultado(Acao::Recusada, QStringLiteral("Informe uma quantidade maior que zero."), codigo);

    DadosDoPreco d;
    d.preco = p.preco;
    d.precoatac = item.precoatac;
    d.Precopromo = p.Precopromo;
    d.qtembitem = item.qtembitem;
    d.empresaAtacadista = m_config.empresaAtacadista;
    d.clienteAtacado = clienteAtacado;
    d.quantidade = q;
    d.comandoAtacadoVisivel = m_config.comandoAtacadoVisivel;
    d.PrecoAtacado = PrecoAtacado;
    // Chosen with this entry's quantity alone; units of the product already in the list are not
    // counted. The price is rounded to two decimals before the line receives it.
    const Currency preco = Arredonda(EncontraPrecoPDV(d), 2);

    if (m_config.bloqueiaSemSaldo && !item.negativo) {
        // Stock 5 with 3 already listed leaves 2. Asking for 2 passes, as 5 is not below 5; asking
        // for 4 is refused, 2 becomes the pending quantity and the code goes back to the box. With
        // nothing free the quantity returns to 1 and no code is handed back.
        const Currency naLista = m_venda.QuantidadeDoItemNaLista(p.cditem);
        if (item.saldoLocal < naLista + q) {
            // What is still free of the local stock, so that Enter sells it.
            const Currency livre = item.saldoLocal - naLista;
            ResultadoDaEntrada r;
            r.acao = Acao::Recusada;
            r.mensagem = QStringLiteral("saldo insuficiente!");
            if (livre > Currency()) {
                m_venda.definirMultiplicador(livre.toString(2));
                r.textoDaCaixa = codigo;
            } else {
                m_venda.definirMultiplicador(QStringLiteral("1,00"));
            }
            return r;
        }
    }

    const int linha = m_venda.AdicionarItem(p, preco, q, m_vendedor, m_config.cdemp);
    // Runs after the line exists because the selection needs its number, and before the file is
    // written because GravaItens stores the line's complements with it. ITEM and CDITEM are set
    // here, whatever the selection filled in.
    if (item.abrircomp && SelecionarComplementos)
        for (ComplementoDaLinha c : SelecionarComplementos(item, linha)) {
            c.ITEM = linha;
            c.CDITEM = p.cditem;
            m_venda.RegistrarComplemento(c);
        }
    // Line numbers start at 1, the list's index at 0. Price and total are read back from the line,
    // so the detail text and the file agree with the list.
    const ListaDeLinhas::Linha &l = m_venda.itens().linha(linha - 1);
    ResultadoDaEntrada r;
    r.acao = Acao::Linha;
    r.ultimoItem = p.deitem.toUpper().trimmed();
    r.imagem = item.locfotitem;
    // One arg call with four texts replaces all places in a single pass, so a "%1" inside the
    // product's unit would not be filled in by a later value.
    r.detalhe = QStringLiteral("%1 %2  X  %3  =  R$ %4")
                    .arg(ListaDeLinhas::FormatoQuantidade(q), p.undven.toUpper(), l.Preco.toString(2),
                         l.Total.toString(2));
    // An order that already has a number is not written to the interrupted-sale file.
    if (m_arquivo && m_venda.cabecalho().NRVEN_V == 0) {
        LinhaDoArquivo f;
        f.numero = linha;
        f.cditem = QString::number(p.cditem);
        f.deitem = p.deitem;
        f.quantidade = q;
        f.preco = l.Preco;
        f.total = l.Total;
        f.peso = p.pesolq;
        f.empitem = p.empitem;
        try {
            // A failed write does not take the sale back: the line stays in the list, the action
            // is still Linha and the message carries the reason.
            m_arquivo->GravaItens(f, m_venda.ComplementosDaLinha(linha));
        } catch (const Error &e) {
            r.mensagem = e.message();
        }
    }
    // Reached after a line was added, even when its file write failed, so the quantity is not
    // applied to the next product as well.
    m_venda.definirMultiplicador(VendaDoPdv::MultiplicadorPadrao());
    return r;
}

} // namespace vx::sales
