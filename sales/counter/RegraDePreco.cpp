/*
 * Chooses the unit price of a counter sale among retail, wholesale and promotional prices, and
 * works out the scaling of a form for a few known screen sizes. The functions depend on their
 * arguments alone. Percentage and form sides go through the same rounding helper, so they round
 * alike.
 */
#include "sales/counter/RegraDePreco.h"

namespace vx::sales {

namespace {

Currency melhorDe(Currency preco, Currency promocao)
{
    return promocao > Currency() && promocao < preco ? promocao : preco;
}

} // namespace

Currency EncontraPrecoPDV(const DadosDoPreco &d)
{
    const bool atacado = d.empresaAtacadista && d.clienteAtacado && d.quantidade >= d.qtembitem;
    if (atacado && d.precoatac > Currency()) {
        // With the wholesale command hidden the wholesale price applies by itself; with it shown,
        // the sale must also have chosen it.
        if (!d.comandoAtacadoVisivel || d.PrecoAtacado)
            return melhorDe(d.precoatac, d.Precopromo);
        return melhorDe(d.preco, d.Precopromo);
    }
    return melhorDe(d.preco, d.Precopromo);
}

qint64 DivideArredondandoParaPar(qint64 n, qint64 d)
{
    qint64 q = n / d;
    qint64 r = n % d;
    // C++ division truncates toward zero, so a negative remainder is shifted into 0..d-1 and q
    // becomes the floor: -7 / 2 gives q = -4, r = 1, a tie that stays at the even -4.
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        ++q;
    return q;
}

std::optional<EscalaDaTela> EscalaPorLargura(QSize tela, QSize formulario)
{
    int projeto = 0;
    if (tela.width() == 1024)
        projeto = 1360;
    else if (tela.width() == 1280 && tela.height() == 800)
        projeto = 1420;
    else if (tela.width() == 1440)
        projeto = 1600;
    if (projeto == 0)
        return std::nullopt;
    const qint64 s = tela.width();
    EscalaDaTela e;
    e.larguraDeProjeto = projeto;
    // A 1024-wide screen gives 102400 / 1360 = 75.29, so 75 percent.
    e.percentual = int(DivideArredondandoParaPar(100 * s, projeto));
    e.tamanho = QSize(int(DivideArredondandoParaPar(qint64(formulario.width()) * s, projeto)),
                      int(DivideArredondandoParaPar(qint64(formulario.height()) * s, projeto)));
    return e;
}

} // namespace vx::sales
