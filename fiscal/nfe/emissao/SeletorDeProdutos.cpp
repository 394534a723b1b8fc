#include "fiscal/nfe/emissao/SeletorDeProdutos.h"

#include "core/db/Session.h"
#include "core/dm/FiltroDeItens.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "fiscal/nfe/emissao/Aritmetica.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "stock/inventory/Disponibilidade.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using namespace aritmetica;

namespace {

// The lookup's columns. Prices, cost and CST come from the product row, or
// from its city row (`precos` "cc", joined by the caller). Balances: the
// first bound value is the logged company for the local balance, then the
// reservations' company, then (unless every balance is seen) the balance's.
// The reservations taken off are those held at the logged company, by the
// stock's one rule (a reservation made there for another store counts, one
// another store made for it does not).
QString colunas(const QString &precos, bool todosOsSaldos)
{
    const QString reservas = stock::ExpressaoDasReservasAbertas(u"?"_s, u"t_itens.CDITEM"_s, u"t_itens.CDEMP"_s);
    const QString saldo = u"COALESCE((SELECT SUM(COALESCE(s.SALDO, 0)) FROM T_SALDOIT s WHERE s.CDITEM = t_itens.CDITEM "
                          "AND s.EMPITEM = t_itens.CDEMP"_s;
    return u"SELECT t_itens.CDITEM, t_itens.CDEMP, t_itens.DEITEM, t_itens.UNDVEN, t_itens.MRCITEM, "_s + precos
           + u".CODCST, t_itens.CLASFIS, t_itens.BARCODEIT, t_itens.OBSITEM, t_itens.PESOBR, "_s + precos + u".CUSTO, "_s
           + precos + u".PRECO, "_s + precos
           + u".PRECOMIN, t_itens.PEDCOMPLSN, t_itens.LIBERADOCOMSENHA, t_itens.ITPRODSN, "_s + saldo
           + u" AND s.CDEMP = ?), 0) - "_s + reservas + u", "_s + saldo
           + (todosOsSaldos ? u"), 0)"_s : u" AND s.CDEMP = ?), 0)"_s) + u" - "_s + reservas
           + u", t_itens.EMINITEM, COALESCE((SELECT MAX(s.ESTMIN) FROM T_SALDOIT s WHERE s.CDITEM = t_itens.CDITEM "
             "AND s.EMPITEM = t_itens.CDEMP AND s.CDEMP = ?), 0), t_itens.EMAXITEM, t_itens.DIFESTMAX "
             "FROM T_ITENS t_itens"_s;
}

ProdutoEncontrado lerProduto(const QSqlQuery &q)
{
    ProdutoEncontrado p;
    p.cditem = q.value(0).toInt();
    p.empitem = q.value(1).toInt() > 0 ? q.value(1).toInt() : 1;
    p.deitem = q.value(2).toString();
    p.und = q.value(3).toString();
    p.marca = q.value(4).toString();
    p.codcst = q.value(5).toString().trimmed().isEmpty() ? u"060"_s : q.value(5).toString();
    p.clasfis = q.value(6).toString();
    p.barcode = q.value(7).toString();
    p.obs = q.value(8).toString();
    p.peso = Currency::fromVariant(q.value(9));
    p.custo = Currency::fromVariant(q.value(10));
    p.preco = Currency::fromVariant(q.value(11));
    p.precomin = Currency::fromVariant(q.value(12));
    p.complemento = MarcaSim(q.value(13).toString());
    p.liberadoComSenha = MarcaSim(q.value(14).toString());
    p.itProd = MarcaSim(q.value(15).toString());
    p.saldoLocal = Currency::fromVariant(q.value(16));
    p.saldo = Currency::fromVariant(q.value(17));
    p.estmin = Currency::fromVariant(q.value(18));
    const Currency daLoja = Currency::fromVariant(q.value(19));
    p.eminitem = daLoja > Currency() ? daLoja : p.estmin;
    p.emaxitem = Currency::fromVariant(q.value(20));
    p.difEstMax = MarcaSim(q.value(21).toString());
    return p;
}

} // namespace

CorDoSaldo SeletorDeProdutos::CorDoResultado(const ProdutoEncontrado &p)
{
    if (p.saldo <= Currency())
        return CorDoSaldo::SemEstoque;
    if (p.saldo > p.emaxitem && p.difEstMax)
        return CorDoSaldo::AcimaDoMaximo;
    if (p.saldo < p.estmin || p.saldo < p.eminitem)
        return CorDoSaldo::AbaixoDoMinimo;
    return CorDoSaldo::Padrao;
}

QString SeletorDeProdutos::MensagemNaoEncontrado()
{
    return u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s;
}

SeletorDeProdutos::SeletorDeProdutos(Session &principal, int empresaLogada) : m_s(principal), m_empresa(empresaLogada)
{
}

QStringList SeletorDeProdutos::Tabelas() const
{
    QStringList r;
    auto q = m_s.exec(u"SELECT CODTAB, DETAB FROM T_TABPRECO ORDER BY CODTAB"_s);
    while (q.next())
        r << QString::number(q.value(0).toInt()).rightJustified(3, u'0') + u'-' + q.value(1).toString().trimmed();
    return r;
}

Decimal SeletorDeProdutos::fator() const
{
    return tipotabpreco == u"A"_s ? Decimal::fromInt(1) + fracao(tabpreco) : complemento(tabpreco);
}

void SeletorDeProdutos::AplicarTabela(const QString &entrada, bool podeVenderAbaixoDoMinimo)
{
    tabpreco = {};
    tipotabpreco = u"X"_s;
    if (entrada.trimmed().isEmpty())
        return;
    bool ok = false;
    const int codigo = entrada.left(3).toInt(&ok);
    if (ok) {
        auto q = m_s.exec(u"SELECT TXTAB, TPTAXA FROM T_TABPRECO WHERE CODTAB = ?"_s, {codigo});
        if (q.next()) {
            tabpreco = Currency::fromVariant(q.value(0));
            tipotabpreco = q.value(1).toString().trimmed();
        }
    }
    const Decimal f = fator();
    for (LinhaDoSeletor &l : linhas) {
        auto q = precosDaCidade()
                     ? m_s.exec(u"SELECT PRECOMIN, PRECO FROM T_CUSTOCID WHERE CDITEM = ? AND EMPITEM = ? AND CODIBGE = ?"_s,
                                {l.cditem, l.empitem > 0 ? l.empitem : 1, ibgeEmpresa})
                     : m_s.exec(u"SELECT PRECOMIN, PRECO FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s,
                                {l.cditem, l.empitem > 0 ? l.empitem : 1});
        Decimal precomin, preco;
        if (q.next()) {
            precomin = dec(Currency::fromVariant(q.value(0)));
            preco = dec(Currency::fromVariant(q.value(1)));
        }
        l.precmin = precomin * f;
        l.precven = preco * f;
        // The row's adjustment is the one its table gave it when it was
        // entered (the table price less the list price), nothing the user
        // typed: the table picked now takes its place instead of adding to
        // it, or a row entered under +10 % would keep those 10 % on top of
        // the next table (99 for a list price of 100 under -10 %).
        l.precopig = l.precven - preco;
        l.oldprecopig = l.precopig;
        if (l.precmin > l.precven && !podeVenderAbaixoDoMinimo)
            l.precven = l.precmin;
        l.precpra = l.precven;
        l.perdes = {};
    }
    Validar();
}

void SeletorDeProdutos::CarregarFiltro(const QString &usuario)
{
    filtro.clear();
    auto q = m_s.exec(u"SELECT FILTRO FROM T_FILVEN WHERE CDUSU = ? ORDER BY AUTOCOD"_s, {usuario});
    while (q.next())
        filtro << q.value(0).toString();
}

std::vector<ProdutoEncontrado> SeletorDeProdutos::buscar(const QString &condicao, const QVariantList &valores,
                                                         bool comFiltro) const
{
    QVariantList todos{m_empresa, m_empresa};
    if (!todosOsSaldos)
        todos << m_empresa;
    todos << m_empresa << m_empresa;
    QString sql = colunas(precosDaCidade() ? u"cc"_s : u"t_itens"_s, todosOsSaldos);
    if (precosDaCidade()) {
        sql += u" JOIN T_CUSTOCID cc ON cc.CDITEM = t_itens.CDITEM AND cc.EMPITEM = t_itens.CDEMP AND cc.CODIBGE = ?"_s;
        todos << ibgeEmpresa;
    }
    sql += u" WHERE t_itens.ATIVOSN = 'S'"_s;
    if (comFiltro) {
        sql += FiltroDeItens::Montar(filtro, todos);
        sql += u" AND (t_itens.EMPIT = 0 OR t_itens.EMPIT IS NULL OR t_itens.EMPIT = ?)"_s;
        todos << m_empresa;
    }
    sql += u" AND ("_s + condicao + u')';
    todos << valores;
    sql += comFiltro ? u" ORDER BY t_itens.DEITEM"_s : u" ORDER BY t_itens.CDITEM"_s;
    auto q = m_s.exec(sql, todos);
    std::vector<ProdutoEncontrado> r;
    while (q.next())
        r.push_back(lerProduto(q));
    return r;
}

std::optional<ProdutoEncontrado> SeletorDeProdutos::BuscarPorCodigo(const QString &codigo) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    std::vector<ProdutoEncontrado> r;
    if (c.size() <= 6) {
        bool ok = false;
        const int n = c.toInt(&ok);
        if (!ok)
            return std::nullopt;
        r = buscar(u"t_itens.CDITEM = ? AND t_itens.CDEMP = 1"_s, {n}, false);
    } else {
        r = buscar(u"(t_itens.BARCODEIT = ? OR t_itens.COD_DO_FAB = ?) AND t_itens.CDEMP = 1"_s, {c, c}, false);
    }
    if (r.empty())
        return std::nullopt;
    return r.front();
}

namespace {

// "#" and a former code: a number is compared as one; any other text is
// bound as it stands and compared with the code as text, so it matches none
// instead of the products of code 0.
QString codigoAntigo(const QString &resto, QVariantList &valores)
{
    bool numero = false;
    const qlonglong n = resto.toLongLong(&numero);
    if (numero) {
        valores << n;
        return u"t_itens.OLDCOD = ?"_s;
    }
    valores << resto;
    return u"CAST(t_itens.OLDCOD AS VARCHAR(20)) = ?"_s;
}

} // namespace

std::vector<ProdutoEncontrado> SeletorDeProdutos::BuscarPorDescricao(const QString &texto) const
{
    const QString t = texto.trimmed();
    const bool cerquilha = t.startsWith(u'#');
    const QString resto = t.mid(1).trimmed();
    const Dialect &d = m_s.dialect();
    // The leading blanks choose the condition; a "#" gives the pattern the
    // text after it, whichever condition runs.
    const QString des = cerquilha ? resto + u'%' : u'%' + t + u'%';
    if (texto.startsWith(u"  "_s))
        return buscar(d.ciLike(u"t_itens.MRCITEM"_s, u"?"_s), {des}, true);
    if (texto.startsWith(u' '))
        return buscar(d.ciLike(u"t_itens.DEITEM"_s, u"?"_s) + u" OR "_s + d.ciLike(u"t_itens.COD_DO_FAB"_s, u"?"_s)
                          + u" OR "_s + d.ciLike(u"t_itens.OBSITEM"_s, u"?"_s),
                      {des, des, des}, true);
    if (cerquilha) {
        QVariantList valores;
        const QString antigo = codigoAntigo(resto, valores);
        valores << des;
        return buscar(antigo + u" OR "_s + d.ciLike(u"t_itens.COD_DO_FAB"_s, u"?"_s), valores, true);
    }
    return buscar(d.ciLike(u"t_itens.DEITEM"_s, u"?"_s) + u" OR "_s + d.ciLike(u"t_itens.BARCODEIT"_s, u"?"_s),
                  {t + u'%', t + u'%'}, true);
}

std::vector<ProdutoEncontrado> SeletorDeProdutos::BuscarPorFabricante(const QString &texto) const
{
    const QString t = texto.trimmed();
    const Dialect &d = m_s.dialect();
    // A leading blank searches the manufacturer anywhere, a "#" after it too.
    if (texto.startsWith(u' '))
        return buscar(d.ciLike(u"t_itens.MRCITEM"_s, u"?"_s), {u'%' + t + u'%'}, true);
    if (t.startsWith(u'#')) {
        QVariantList valores;
        const QString antigo = codigoAntigo(t.mid(1).trimmed(), valores);
        return buscar(antigo, valores, true);
    }
    return buscar(d.ciLike(u"t_itens.MRCITEM"_s, u"?"_s), {t + u'%'}, true);
}

SeletorDeProdutos::Resultado SeletorDeProdutos::IncluirPeloCodigo(
    const ProdutoEncontrado &p, const std::function<std::optional<QString>(int)> &complemento)
{
    // A typed code shows the manufacturer only to who may see it.
    ProdutoEncontrado digitado = p;
    digitado.marca = verFabricante ? p.marca.trimmed() : QString();
    return Incluir(digitado, false, complemento);
}

SeletorDeProdutos::Resultado SeletorDeProdutos::Incluir(const ProdutoEncontrado &p, bool minimo,
                                                       const std::function<std::optional<QString>(int)> &complemento)
{
    QString descricao = p.deitem.trimmed();
    if (p.complemento) {
        const int maximo = MaximoDoComplemento(p.deitem);
        const auto resposta = complemento ? complemento(maximo) : std::optional<QString>();
        if (!resposta)
            return Resultado::SemComplemento;
        const QString comp = resposta->trimmed().toUpper().left(std::max(0, maximo));
        descricao = (descricao + u' ' + comp).left(60);
        const QString completa = p.deitem + u' ' + comp;
        for (const auto &l : linhas)
            if (l.deitem == descricao || l.deitem == completa)
                return Resultado::Duplicado;
    } else {
        // Long codes (barcodes) compare by the product's own code too.
        for (const auto &l : linhas)
            if (l.cditem == p.cditem)
                return Resultado::Duplicado;
    }
    const Decimal f = fator();
    LinhaDoSeletor l;
    l.cditem = p.cditem;
    l.empitem = p.empitem;
    l.cdemp = m_empresa;
    l.deitem = descricao;
    l.und = p.und;
    l.marca = p.marca;
    l.peso = p.peso;
    l.qtde = Currency::fromInt(1);
    l.precven = dec(p.preco);
    const Decimal precoDaTabela = dec(p.preco) * f;
    l.precpra = minimo ? dec(p.precomin) * f : precoDaTabela;
    l.precopig = precoDaTabela - dec(p.preco);
    l.oldprecopig = l.precopig;
    l.precmin = dec(p.precomin) * f;
    l.codcst = p.codcst;
    l.clasfis = p.clasfis;
    l.custo = p.custo;
    l.barcode = p.barcode;
    l.obs = p.obs;
    l.complemento = p.complemento;
    l.liberadoComSenha = p.liberadoComSenha;
    l.itProd = p.itProd;
    linhas.push_back(l);
    return Resultado::Incluido;
}

void SeletorDeProdutos::Validar()
{
    std::erase_if(linhas, [](const LinhaDoSeletor &l) {
        return l.deitem.trimmed().isEmpty() || l.qtde <= Currency() || l.cditem == 0;
    });
}

void SeletorDeProdutos::DescontoGeral(Currency p)
{
    for (auto &l : linhas)
        l.precpra = l.precpra * complemento(p);
    Validar();
}

Currency SeletorDeProdutos::Total() const
{
    Currency t;
    for (const auto &l : linhas)
        t += l.total();
    return t;
}

void SeletorDeProdutos::Devolver(RegrasDaNota &regras) const
{
    // Each row is posted as the invoice posts an edited row, so that every
    // one gets its base and ICMS, but as a row handed in: its unit and CST
    // (a city's, perhaps) are the invoice's, no correction of the product
    // register. The invoice's items of before stay.
    for (const auto &l : linhas) {
        ItemDaNota it;
        it.empitem = l.empitem;
        it.cditem = l.cditem;
        it.deitem = l.deitem;
        it.und = l.und;
        it.codcst = l.codcst;
        it.cfop = regras.cab.cfop;
        it.qtde = l.qtde;
        it.preco = l.precpra;
        it.clasfis = l.clasfis;
        it.codcla = l.clasfis;
        it.custo = l.custo;
        // What the lookup read of the product, instead of zeros; the rate
        // the invoice gives the same product typed on it.
        it.picms = regras.AliquotaDoItemNovo(regras.EscolherCSTDoItem(l.codcst, regras.cliente.ESTCLI(), {}));
        it.peso = l.peso;
        it.barcodeit = l.barcode;
        it.obs = l.obs;
        regras.itens.push_back(it);
        regras.GravarItemRecebido(regras.itens.size() - 1);
    }
}

} // namespace vx::nfe
