/*
 * Keeps an invoice's import declarations in step with its items and supplies the fixed choice
 * lists of the vehicle dialog. A declaration row is tied to its item by value, not by index:
 * AplicarDeclaracao writes the item's sequence number, code and quantity into the row, and DoItem
 * later compares the same three. The lists are static locals built on first use and returned by
 * reference, so callers share one copy. Codigo turns a chosen text into its number and
 * IndiceDoCodigo goes from a number back to a list position, both by the first two characters.
 */
#include "fiscal/nfe/emissao/DadosDoItem.h"

#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

// di is written as well as read: with a current line it leaves carrying that item's sequence, code
// and quantity. With items 1 and 2 and no rows yet, a new number adds two rows; the same number
// applied again on item 1 replaces only that item's row.
void DeclaracoesDaNota::AplicarDeclaracao(TT_DI &di, const std::vector<ItemDaNota> &itens, int linhaAtual)
{
    if (di.NDI().trimmed().isEmpty())
        return;
    // A negative line means no current item and is tested before the cast, which would turn it
    // into a huge index. Without an item the search below goes by number alone and stops at the
    // first match.
    const bool temItem = linhaAtual >= 0 && std::size_t(linhaAtual) < itens.size();
    if (temItem) {
        const ItemDaNota &atual = itens[std::size_t(linhaAtual)];
        // Set before the search, because the comparison reads these three values from di.
        di.SetSEQITNFS(atual.seq);
        di.SetCDITEM(atual.cditem);
        di.SetQTDE(atual.qtde.toDouble());
    }
    for (TT_DI &l : linhas) {
        if (l.NDI() != di.NDI())
            continue;
        if (temItem && (l.SEQITNFS() != di.SEQITNFS() || l.CDITEM() != di.CDITEM() || l.QTDE() != di.QTDE()))
            continue;
        // The whole row is replaced, AUTOCOD included, so di has to bring the key of a row already
        // stored; with key 0 GravarDeclaracoes inserts it.
        l = di;
        return;
    }
    for (const ItemDaNota &it : itens) {
        TT_DI nova = di;
        nova.SetSEQITNFS(it.seq);
        nova.SetCDITEM(it.cditem);
        nova.SetQTDE(it.qtde.toDouble());
        linhas.push_back(nova);
    }
}

// The pointers lead into linhas, so they hold only until a row is added or the list is replaced.
std::vector<const TT_DI *> DeclaracoesDaNota::DoItem(const ItemDaNota &it) const
{
    std::vector<const TT_DI *> r;
    for (const TT_DI &l : linhas)
        if (l.SEQITNFS() == it.seq && l.CDITEM() == it.cditem && l.QTDE() == it.qtde.toDouble())
            r.push_back(&l);
    return r;
}

const QStringList &DeclaracoesDaNota::ViasDeTransporte()
{
    // The blank first entry puts tvMaritima at position 1 and tvPorReboque at 13. These texts have
    // no leading digits, so Codigo would refuse them.
    static const QStringList l{QString(), u"tvMaritima"_s, u"tvFluvial"_s, u"tvLacustre"_s, u"tvAerea"_s,
                               u"tvPostal"_s, u"tvFerroviaria"_s, u"tvRodoviaria"_s, u"tvConduto"_s,
                               u"tvMeiosProprios"_s, u"tvEntradaSaidaFicta"_s, u"tvCourier"_s, u"tvEmMaos"_s,
                               u"tvPorReboque"_s};
    return l;
}

const QStringList &DeclaracoesDaNota::FormasDeImportacao()
{
    static const QStringList l{QString(), u"tiContaPropria"_s, u"tiContaOrdem"_s, u"tiEncomenda"_s};
    return l;
}

namespace ListasDoVeiculo {

const QStringList &TipoDeOperacao()
{
    // The blank choice comes last, so each coded text sits at the position equal to its code.
    static const QStringList l{u"00 - Outros"_s, u"01 - Venda concessionária"_s,
                               u"02 - Faturamento direto para consumidor final"_s,
                               u"03 - Venda direta para grandes consumidores (frotista, governo,...)"_s, QString()};
    return l;
}

const QStringList &Combustivel()
{
    static const QStringList l{u"00 - Outros"_s, u"01-Álcool"_s, u"02-Gasolina"_s, u"03-Diesel"_s, u"04-Gasogênio"_s,
                               u"05-Gás Metano"_s, u"06-Elétrico/Fonte Interna"_s, u"07-Elétrico/Fonte Externa"_s,
                               u"08-Gasolina/Gás Natural Combustível"_s, u"09-Álcool/Gás Natural Combustível"_s,
                               u"10-Diesel/Gas Natural Combustível"_s, u"11-Vide/Campo/Observação"_s,
                               u"12-Álcool/Gás Natural Veicular"_s, u"13-Gasolina/Gás Natural Veicular"_s,
                               u"14-Diesel/Gás Natural Veicular"_s, u"15-Gás Natural Veicular"_s,
                               u"16-Álcool/Gasolina"_s, u"17-Gasolina/Álcool/Gás Natural Veicular"_s,
                               u"18-Gasolina/eletrico"_s};
    return l;
}

const QStringList &Especie()
{
    static const QStringList l{u"00 - Outros"_s, u"01 - Passageiro"_s, u"02 - Carga"_s, u"03 - Misto"_s,
                               u"04 - Corrida"_s, u"05 - Tração"_s, u"06 - Especial"_s};
    return l;
}

const QStringList &Condicoes()
{
    static const QStringList l{QString(), u"01 - Acabado"_s, u"02 - Inacabado"_s, u"03 - Semiacabado"_s};
    return l;
}

const QStringList &TipoDeVeiculo()
{
    // The "Não Usar" entries hold their places: without them position and code would part, while
    // now code 26 is at position 26.
    static const QStringList l{
        u"00 - Outros"_s, u"01 - Não Usar"_s, u"02 - Ciclomotor"_s, u"03 - Motoneta"_s, u"04 - Motocicleta"_s,
        u"05 - Triciclo"_s, u"06 - Automóvel"_s, u"07 - Micro-ônibus"_s, u"08 - Ônibus"_s, u"09 - Não Usar"_s,
        u"10 - Reboque"_s, u"11 - Semireboque"_s, u"12 - Não Usar"_s, u"13 - Caminhoneta"_s, u"14 - Caminhão"_s,
        u"15 - Não Usar"_s, u"16 - Não Usar"_s, u"17 - Caminhão Trator"_s, u"18 - Trator de Rodas"_s,
        u"19 - Trator de esteiras"_s, u"20 - Trator Misto"_s, u"21 - Quadriciclo"_s, u"22 - Chassi Plataforma"_s,
        u"23 - Caminhonete"_s, u"24 - Não Usar"_s, u"25 - utilitário"_s, u"26 - Motor casa "_s};
    return l;
}

const QStringList &CondicaoVIN()
{
    static const QStringList l{QString(), u"Remarcado"_s, u"Normal"_s};
    return l;
}

const QStringList &Cor()
{
    static const QStringList l{QString(), u"01 -  Amarelo"_s, u"02 -  Azul"_s, u"03 -  Bege"_s, u"04 -  Branca"_s,
                               u"05 -  Cinza"_s, u"06 -  Dourada"_s, u"07 -  Grená"_s, u"08 -  Laranja"_s,
                               u"09 -  Marron"_s, u"10 -  Prata"_s, u"11 -  Preta"_s, u"12 -  Rosa"_s,
                               u"13 -  Roxa"_s, u"14 - Verde"_s, u"15 - Vermelha"_s, u"16 - Fantasia"_s};
    return l;
}

const QStringList &Restricao()
{
    static const QStringList l{u"00- Outras"_s, u"01 - Não há"_s, u"02 - Alienação Fiduciária"_s,
                               u"03 - Arrendamento Mercantil"_s, u"04 - Reserva de Domínio"_s,
                               u"05 - Penhor de Veículos"_s, QString()};
    return l;
}

int Codigo(const QString &escolha, const QString &campo)
{
    bool ok = false;
    // "16 - Álcool/Gasolina" gives "16" and so 16, while a blank choice fails the conversion and
    // raises the error.
    const int n = escolha.left(2).trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Selecione uma opção em \""_s + campo + u"\"."_s);
    return n;
}

int IndiceDoCodigo(const QStringList &lista, int codigo)
{
    for (int i = 0; i < lista.size(); ++i) {
        bool ok = false;
        // The conversion runs before ok is read. It yields 0 on failure, so without ok a blank
        // entry would match code 0: in Condicoes, code 0 gives -1, not the blank at position 0.
        if (lista[i].left(2).trimmed().toInt(&ok) == codigo && ok)
            return i;
    }
    return -1;
}

} // namespace ListasDoVeiculo

} // namespace vx::nfe
