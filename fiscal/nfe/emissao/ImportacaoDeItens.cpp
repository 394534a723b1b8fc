#include "fiscal/nfe/emissao/ImportacaoDeItens.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Numbers.h"
#include "fiscal/nfe/emissao/LinhaDaNota.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"

namespace vx::nfe::ImportacaoDeItens {

using namespace Qt::StringLiterals;

namespace {

// The item events stay suspended while rows come in, also on failure;
// `comTotais` sums the items into the header when they resume.
struct CargaDeItens
{
    explicit CargaDeItens(RegrasDaNota &r, bool comTotais = false) : regras(r), totais(comTotais)
    {
        regras.estado.tagItens = 1;
        regras.SuspenderEventosDeItens();
    }
    ~CargaDeItens()
    {
        regras.estado.tagItens = 0;
        regras.RetomarEventosDeItens(totais);
    }
    RegrasDaNota &regras;
    bool totais;
};

Currency bruto(const ItemDaNota &it) { return (Decimal::fromCurrency(it.qtde) * it.preco).toCurrency(); }

} // namespace

int ImportarDaNota(Session &consulta, RegrasDaNota &regras, qint64 numero)
{
    CargaDeItens carga(regras);
    auto q = orm::TSimpleQuery::New(consulta);
    orm::TSimpleDAO<TT_NFS> notas(q);
    orm::TEntityList<TT_NFS> achadas;
    notas.SQL()
        .Where(u"CDEMP = :emp AND NUMNF = :nf AND MODELO = '55'"_s)
        .Param(u"emp"_s, regras.empresa.CDEMP())
        .Param(u"nf"_s, numero)
        .OrderBy(u"CDEMP, MODELO, SERIE"_s);
    notas.Find(achadas);
    const bool entrada = regras.cfop.ENTSAI().trimmed() == u"E"_s;
    Currency produtos, valor, baseST, valorST, base, icms, desconto, peso;
    int copiados = 0;
    for (const auto &nota : achadas) {
        orm::TSimpleDAO<TT_ITNFS> linhas(q);
        orm::TEntityList<TT_ITNFS> lidas;
        linhas.SQL().Where(u"CODNF = :nf"_s).Param(u"nf"_s, nota->AUTOCOD()).OrderBy(u"SEQ"_s);
        linhas.Find(lidas);
        for (const auto &l : lidas) {
            const TT_ITENS &produto = regras.cadastros().BuscarItem(l->CDITEM());
            ItemDaNota it = ItemDaLinhaGravada(*l, produto);
            // A new row of this invoice: it neither moves the source's order
            // nor takes the source's key (a later edit would change that row).
            it.regitsven = 0;
            it.seq = 0;
            it.codnf = 0;
            // Priced at today's list price; an entry keeps the price it was invoiced at.
            if (!entrada)
                it.preco = Decimal::fromCurrency(produto.PRECO());
            regras.itens.push_back(it);
            ++copiados;
            produtos += Arredonda2Casas(bruto(it));
            valor += bruto(it) - it.vDesc;
            baseST += it.bcST;
            valorST += it.vST;
            base += it.bcICMS;
            icms += it.vICMS;
            desconto += it.vDesc;
            peso += it.peso;
        }
        CabecalhoDaNota &c = regras.cab;
        c.vlpro = produtos;
        c.vlnf = valor;
        c.basesu = baseST;
        c.icmssu = valorST;
        c.base = base;
        c.icms = icms;
        c.vldes = desconto;
        c.peso = peso;
        c.catotalNota = valor + valorST;
    }
    return copiados;
}

int ImportarItensPorNumero(Session &consulta, RegrasDaNota &regras, qint64 numero)
{
    // The header follows the rows copied. Only the totals: the rows carry
    // no classification, and posting one through the item rules would write
    // its empty NCM into the product register.
    CargaDeItens carga(regras, true);
    QSqlQuery q = consulta.exec(u"SELECT CDITEM, DEITEM, UND, QTDE, PRECO, CODCST, PICMS, PESO, INFOADIC, INFOADIC2,"
                                " OBS FROM T_ITNFS WHERE NUMNF = ? AND CDEMP = ? ORDER BY SEQ"_s,
                                {numero, regras.empresa.CDEMP()});
    int copiados = 0;
    while (q.next()) {
        ItemDaNota it;
        it.cditem = q.value(0).toInt();
        it.deitem = q.value(1).toString().trimmed();
        it.und = q.value(2).toString();
        it.qtde = Currency::fromVariant(q.value(3));
        it.preco = Decimal::fromDouble(q.value(4).toDouble());
        it.codcst = q.value(5).toString();
        it.picms = Currency::fromVariant(q.value(6));
        it.peso = Currency::fromVariant(q.value(7));
        it.infoAdic = SemBrancosDobrados(q.value(8).toString());
        it.infoAdic2 = SemBrancosDobrados(q.value(9).toString());
        it.obs = q.value(10).toString().trimmed();
        regras.itens.push_back(it);
        ++copiados;
    }
    return copiados;
}

void PesoDosItens(RegrasDaNota &regras)
{
    Currency peso;
    for (const ItemDaNota &it : regras.itens)
        peso += it.qtde * it.peso;
    regras.cab.peso = peso;
}

void VolumesDosItens(RegrasDaNota &regras)
{
    Currency volumes;
    for (const ItemDaNota &it : regras.itens)
        volumes += it.qtde;
    regras.cab.qtvol = volumes;
}

} // namespace vx::nfe::ImportacaoDeItens
