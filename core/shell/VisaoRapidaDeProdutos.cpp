#include "core/shell/VisaoRapidaDeProdutos.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::shell {

using namespace Qt::StringLiterals;
using L = LinhaDaVisaoRapida;

namespace {

// The page's columns in the order the query reads them, and where each
// lives in the row. Every column name in a statement of the page comes from
// here.
struct ColunaDaVisao
{
    const char *nome;
    QString L::*texto = nullptr;
    double L::*real = nullptr;
    int L::*inteiro = nullptr;
    Currency L::*valor = nullptr;
    QDateTime L::*momento = nullptr;
    bool editavel = true;
};

const ColunaDaVisao Colunas[] = {
    {"ATIVOSN", &L::ativosn},
    {"CDEMP", nullptr, nullptr, &L::cdemp, nullptr, nullptr, false},
    {"CDITEM", nullptr, nullptr, &L::cditem, nullptr, nullptr, false},
    {"DEITEM", &L::deitem},
    {"UNDVEN", &L::undven},
    {"MRCITEM", &L::mrcitem},
    {"PESOBR", nullptr, &L::pesobr},
    {"QTEMBITEM", nullptr, &L::qtembitem},
    {"EMINITEM", nullptr, &L::eminitem},
    {"BARCODEIT", &L::barcodeit},
    {"CODCST", &L::codcst},
    {"CLASFIS", &L::clasfis},
    {"CEST", &L::cest},
    {"VALCMP", nullptr, nullptr, nullptr, &L::valcmp},
    {"CUSTO", nullptr, nullptr, nullptr, &L::custo},
    {"MARGEM", nullptr, nullptr, nullptr, &L::margem},
    {"PRECO", nullptr, nullptr, nullptr, &L::preco},
    {"PRECOMIN", nullptr, nullptr, nullptr, &L::precomin},
    {"PRECOATAC", nullptr, nullptr, nullptr, &L::precoatac},
    {"SLDATUAL", nullptr, &L::sldatual, nullptr, nullptr, nullptr, false},
    {"DATAULTENT", nullptr, nullptr, nullptr, nullptr, &L::dataultent, false},
    {"CDGRUIT", nullptr, nullptr, &L::cdgruit},
    {"SUBGRU", nullptr, nullptr, &L::subgru},
    {"OBSITEM", &L::obsitem},
    {"COD_DO_FAB", &L::cod_do_fab},
    {"DEFAT", &L::defat},
    {"DTALTERACAO", nullptr, nullptr, nullptr, nullptr, &L::dtalteracao, false},
    {"CDFOR", nullptr, nullptr, &L::cdfor},
    {"PERCOM", nullptr, nullptr, nullptr, &L::percom},
    {"PCOMPRCMIN", nullptr, nullptr, nullptr, &L::pcomprcmin},
    {"LOCFOTITEM", &L::locfotitem},
};

// Columns a filter may test that the page does not show.
const ColunaDaVisao ColunasDoFiltro[] = {
    {"EMPIT", nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {"DATACADIT", nullptr, nullptr, nullptr, nullptr, nullptr, false},
};

const ColunaDaVisao *coluna(const QString &nome)
{
    for (const ColunaDaVisao &c : Colunas)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColunaDaVisao *colunaDoFiltro(const QString &nome)
{
    if (const ColunaDaVisao *c = coluna(nome))
        return c;
    for (const ColunaDaVisao &c : ColunasDoFiltro)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// What a store outside the head office's city reads from its city's price row.
const char *const ColunasDaCidade[] = {"CODCST",    "VALCMP",     "CUSTO",      "MARGEM",     "PRECO",
                                       "PRECOMIN",  "PRECOATAC",  "DATAULTENT", "DTALTERACAO"};

QString expressao(const ColunaDaVisao &c, const FiltroDeProdutos &filtro)
{
    if (qstrcmp(c.nome, "SLDATUAL") == 0)
        return u"(SELECT COALESCE(SUM(s.SALDO), 0) FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND s.EMPITEM = i.CDEMP)"_s;
    if (filtro.codibge != 0)
        for (const char *nome : ColunasDaCidade)
            if (qstrcmp(c.nome, nome) == 0)
                return u"c."_s + QLatin1String(c.nome);
    return u"i."_s + QLatin1String(c.nome);
}

// The products, joined to their city's price rows when the filter names a city.
QString origem(const FiltroDeProdutos &filtro, QVariantList &valores)
{
    if (filtro.codibge == 0)
        return u" FROM T_ITENS i"_s;
    valores << filtro.codibge;
    return u" FROM T_ITENS i JOIN T_CUSTOCID c ON c.CDITEM = i.CDITEM AND c.EMPITEM = i.CDEMP AND c.CODIBGE = ?"_s;
}

Currency maiorQueZeroOu(Currency valor, Currency alternativa)
{
    return valor > Currency() ? valor : alternativa;
}

} // namespace

std::optional<Currency> LinhaDaVisaoRapida::Markup() const
{
    if (preco.isZero() || custo.isZero())
        return std::nullopt;
    return Currency::fromDouble(preco.toDouble() / custo.toDouble() * 100.0);
}

VisaoRapidaDeProdutos::VisaoRapidaDeProdutos(Session &conexao, const Clock &relogio)
    : m_conexao(conexao), m_relogio(relogio)
{
}

QString VisaoRapidaDeProdutos::onde(const FiltroDeProdutos &filtro, QVariantList &valores) const
{
    const Dialect &d = m_conexao.dialect();
    QStringList partes;
    for (const CondicaoDeProduto &c : filtro.condicoes) {
        const ColunaDaVisao *col = colunaDoFiltro(c.coluna);
        if (!col)
            throw Error(u"O filtro de produtos não conhece a coluna \"%1\"."_s.arg(c.coluna));
        const QString e = expressao(*col, filtro);
        using O = CondicaoDeProduto::Operador;
        switch (c.operador) {
        case O::Igual: partes << e + u" = ?"_s; valores << c.valor; break;
        case O::MaiorOuIgual: partes << e + u" >= ?"_s; valores << c.valor; break;
        case O::MenorOuIgual: partes << e + u" <= ?"_s; valores << c.valor; break;
        case O::Diferente: partes << u"COALESCE(%1, '') <> ?"_s.arg(e); valores << c.valor; break;
        case O::EmLista: {
            const QVariantList lista = c.valor.toList();
            if (lista.isEmpty()) {
                partes << u"1 = 0"_s;
                break;
            }
            QStringList marcas;
            for (const QVariant &x : lista) {
                marcas << u"?"_s;
                valores << x;
            }
            partes << e + u" IN ("_s + marcas.join(u", "_s) + u')';
            break;
        }
        case O::Contem:
            partes << d.ciLike(e, u"?"_s);
            valores << u"%"_s + c.valor.toString() + u"%"_s;
            break;
        case O::ComecaCom:
            partes << d.ciLike(e, u"?"_s);
            valores << c.valor.toString() + u"%"_s;
            break;
        }
    }
    return partes.isEmpty() ? QString() : u" WHERE "_s + partes.join(u" AND "_s);
}

int VisaoRapidaDeProdutos::Contar(const FiltroDeProdutos &filtro)
{
    QVariantList valores;
    const QString de = origem(filtro, valores);
    const QString w = onde(filtro, valores);
    return m_conexao.scalar(u"SELECT COUNT(*)"_s + de + w, valores).toInt();
}

QList<LinhaDaVisaoRapida> VisaoRapidaDeProdutos::Pagina(const FiltroDeProdutos &filtro, int inicio, int quantidade)
{
    QStringList campos;
    for (const ColunaDaVisao &c : Colunas)
        campos << expressao(c, filtro);
    const ColunaDaVisao *ordem = coluna(filtro.ordem);
    if (!ordem)
        throw Error(u"O filtro de produtos não conhece a coluna \"%1\"."_s.arg(filtro.ordem));
    QVariantList valores;
    const QString de = origem(filtro, valores);
    const QString w = onde(filtro, valores);
    QSqlQuery q = m_conexao.exec(u"SELECT %1%2%3 ORDER BY %4, i.CDITEM, i.CDEMP%5"_s.arg(
                                     campos.join(u", "_s), de, w, expressao(*ordem, filtro),
                                     m_conexao.dialect().limit(quantidade, inicio)),
                                 valores);
    QList<LinhaDaVisaoRapida> linhas;
    while (q.next()) {
        LinhaDaVisaoRapida l;
        int i = 0;
        for (const ColunaDaVisao &c : Colunas) {
            const QVariant v = q.value(i++);
            if (c.texto)
                l.*c.texto = v.toString();
            else if (c.real)
                l.*c.real = v.toDouble();
            else if (c.inteiro)
                l.*c.inteiro = v.toInt();
            else if (c.valor)
                l.*c.valor = Currency::fromVariant(v).roundedHalfAwayFromZero(4);
            else if (c.momento)
                l.*c.momento = v.toDateTime();
        }
        l.barcodeit = CodigoDeBarras(l.barcodeit);
        linhas << l;
    }
    return linhas;
}

CadeiaDePrecos VisaoRapidaDeProdutos::Cadeia(const LinhaDaVisaoRapida &l)
{
    CadeiaDePrecos c;
    c.valcmp = maiorQueZeroOu(l.valcmp, Currency::fromInt(1));
    c.custo = maiorQueZeroOu(l.custo, c.valcmp);
    c.preco = maiorQueZeroOu(l.preco, c.custo);
    c.precomin = maiorQueZeroOu(l.precomin, c.preco);
    c.precoatac = maiorQueZeroOu(l.precoatac, c.precomin);
    return c;
}

QString VisaoRapidaDeProdutos::CodigoDeBarras(const QString &codigo)
{
    QString c = codigo.trimmed();
    if (c.isEmpty())
        c = u"0"_s;
    c.remove(u'/').remove(u'-').remove(u'\\');
    return c;
}

bool VisaoRapidaDeProdutos::GravarLinha(const LinhaDaVisaoRapida &linha, const PrecosAntigos &antigos,
                                        const ContextoDaVisaoRapida &ctx)
{
    if (linha.deitem.trimmed().isEmpty())
        return false;
    Transaction t(m_conexao);
    gravar(linha, antigos, ctx);
    t.commit();
    return true;
}

void VisaoRapidaDeProdutos::gravar(const LinhaDaVisaoRapida &l, const PrecosAntigos &antigos,
                                   const ContextoDaVisaoRapida &ctx)
{
    if (l.deitem.trimmed().isEmpty())
        return;
    const Dialect &d = m_conexao.dialect();
    const CadeiaDePrecos c = Cadeia(l);
    const bool cidadeDaMatriz = ctx.ibgeEmpLog == ctx.ibgeMatriz;
    const auto falha = [&l](const Error &e) {
        return Error(u"Erro ao gravar o produto %1: %2\nNada foi gravado."_s.arg(l.cditem).arg(e.message()), e.detail());
    };
    try {
        QString sets = u"UPDATEDAT = %1, DTALTERACAO = %1, ATIVOSN = ?, DEITEM = ?, MRCITEM = ?, PESOBR = ?, UNDVEN = ?, "
                       "EMINITEM = ?, QTEMBITEM = ?, CDGRUIT = ?, SUBGRU = ?, OBSITEM = ?, COD_DO_FAB = ?, DEFAT = ?, "
                       "CLASFIS = ?, CDFOR = ?, BARCODEIT = ?, CEST = ?, PERCOM = ?, PCOMPRCMIN = ?, LOCFOTITEM = ?"_s
                           .arg(d.now());
        QVariantList v{l.ativosn.toUpper(), RemoveAcentos(l.deitem), l.mrcitem, l.pesobr, l.undven, l.eminitem,
                       l.qtembitem, l.cdgruit, l.subgru, l.obsitem, l.cod_do_fab, l.defat, l.clasfis, l.cdfor,
                       CodigoDeBarras(l.barcodeit), l.cest, l.percom.toVariant(), l.pcomprcmin.toVariant(),
                       l.locfotitem};
        if (cidadeDaMatriz) {
            sets += u", VALCMP = ?, CUSTO = ?, MARGEM = ?, PRECO = ?, PRECOMIN = ?, PRECOATAC = ?, CODCST = ?"_s;
            v << c.valcmp.toVariant() << c.custo.toVariant() << l.margem.toVariant() << c.preco.toVariant()
              << c.precomin.toVariant() << c.precoatac.toVariant() << l.codcst;
        }
        v << l.cditem << l.cdemp;
        if (m_conexao.command(u"UPDATE T_ITENS SET %1 WHERE CDITEM = ? AND CDEMP = ?"_s.arg(sets), v) == 0)
            throw Error(u"o produto não existe mais nesta empresa."_s);

        if (!cidadeDaMatriz)
            m_conexao.command(u"UPDATE T_CUSTOCID SET VALCMP = ?, CUSTO = ?, PRECO = ?, PRECOMIN = ?, PRECOATAC = ?, "
                              "MARGEM = ?, CODCST = ?, DtAlteracao = %1 WHERE CDITEM = ? AND EMPITEM = ? AND CODIBGE = ?"_s
                                  .arg(d.now()),
                              {c.valcmp.toVariant(), c.custo.toVariant(), c.preco.toVariant(), c.precomin.toVariant(),
                               c.precoatac.toVariant(), l.margem.toVariant(), l.codcst, l.cditem, l.cdemp,
                               ctx.ibgeEmpLog});

        const bool mudou = l.valcmp != antigos.valcmp || l.custo != antigos.custo || l.preco != antigos.preco
                           || l.precomin != antigos.precomin || l.precoatac != antigos.precoatac;
        if (mudou) {
            procedures::Parameters p;
            p("cdemp", ctx.empresaLogada)("cditem", l.cditem)("oldvalcmp", antigos.valcmp.toVariant())(
                "oldcusto", antigos.custo.toVariant())("oldprc", antigos.preco.toVariant())(
                "oldprcmin", antigos.precomin.toVariant())("oldprecoatac", antigos.precoatac.toVariant())(
                "newvalcmp", c.valcmp.toVariant())("newcusto", c.custo.toVariant())("newprc", c.preco.toVariant())(
                "newprcmin", c.precomin.toVariant())("newprecoatac", l.precoatac.toVariant())(
                "datalt", m_relogio.now())("USUARIO", ctx.usuario.trimmed())("cdibge", ctx.ibgeEmpLog)(
                "empitem", l.cdemp);
            GravarAlteracaoDePrecos(m_conexao, p);
        }
        AlterarPrecoDoProdAcab(m_conexao, l.cditem, l.cdemp, antigos.valcmp, antigos.custo, l.valcmp, l.custo,
                               m_relogio);
    } catch (const Error &e) {
        throw falha(e);
    }
}

bool VisaoRapidaDeProdutos::ColunaDeAlteracaoEmMassa(const QString &coluna)
{
    static const QStringList colunas{u"CDFOR"_s, u"CEST"_s, u"CODCST"_s, u"CLASFIS"_s, u"CDGRUIT"_s, u"SUBGRU"_s};
    return colunas.contains(coluna.toUpper());
}

void VisaoRapidaDeProdutos::AlterarMarcadas(const QString &nome, const QString &valor,
                                            const QList<QPair<int, int>> &produtos)
{
    if (produtos.size() <= 1)
        throw Error(u"Selecione mais de 01 registro..."_s);
    const ColunaDaVisao *c = coluna(nome);
    if (!c || !ColunaDeAlteracaoEmMassa(nome))
        throw Error(u"A coluna \"%1\" não pode ser alterada em vários produtos de uma vez."_s.arg(nome));
    QVariant v = valor.trimmed();
    if (c->inteiro) {
        bool ok = false;
        v = valor.trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"\"%1\" não é um código válido: informe somente números.\nNada foi alterado."_s.arg(valor));
    }
    Transaction t(m_conexao);
    for (const auto &[cditem, cdemp] : produtos) {
        const int n = m_conexao.command(u"UPDATE T_ITENS SET UPDATEDAT = %1, %2 = ? WHERE CDITEM = ? AND CDEMP = ?"_s.arg(
                                            m_conexao.dialect().now(), QLatin1String(c->nome)),
                                        {v, cditem, cdemp});
        if (n == 0)
            throw Error(u"O produto %1 da empresa %2 não existe mais.\nNada foi alterado."_s.arg(cditem).arg(cdemp));
    }
    t.commit();
}

bool VisaoRapidaDeProdutos::ColunaEditavel(const QString &nome)
{
    const ColunaDaVisao *c = coluna(nome);
    return c && c->editavel;
}

bool VisaoRapidaDeProdutos::CopiaPedeConfirmacao(const QString &nome)
{
    static const QStringList colunas{u"MARGEM"_s,     u"VALCMP"_s, u"CUSTO"_s,   u"PRECO"_s,    u"PRECOMIN"_s,
                                     u"PCOMPRCMIN"_s, u"MARKUP"_s, u"SLDATUAL"_s, u"PRECOATAC"_s};
    return colunas.contains(nome.toUpper());
}

void VisaoRapidaDeProdutos::DefinirValor(LinhaDaVisaoRapida &l, const QString &nome, const QVariant &valor)
{
    const ColunaDaVisao *c = coluna(nome);
    if (!c || !c->editavel)
        throw Error(u"A coluna \"%1\" não pode ser alterada."_s.arg(nome));
    const QString texto = valor.toString().trimmed();
    bool ok = true;
    if (c->texto) {
        l.*c->texto = valor.toString();
    } else if (c->real) {
        const std::optional<Currency> v = texto.isEmpty() ? Currency() : Currency::parse(texto);
        ok = v.has_value();
        if (ok)
            l.*c->real = v->toDouble();
    } else if (c->inteiro) {
        l.*c->inteiro = texto.isEmpty() ? 0 : texto.toInt(&ok);
    } else if (c->valor) {
        const std::optional<Currency> v = texto.isEmpty() ? Currency() : Currency::parse(texto);
        ok = v.has_value();
        if (ok)
            l.*c->valor = *v;
    }
    if (!ok)
        throw Error(u"\"%1\" não é um número válido para a coluna %2."_s.arg(texto, nome));
}

const QList<std::pair<QString, QString>> &VisaoRapidaDeProdutos::CamposDaExportacao()
{
    static const QList<std::pair<QString, QString>> campos{
        {u"ATIVOSN"_s, u"ATIVO"_s},        {u"CDITEM"_s, u"CODIGO"_s},          {u"DEITEM"_s, u"DESCRICAO"_s},
        {u"PESOBR"_s, u"PESO"_s},          {u"UNDVEN"_s, u"UND"_s},             {u"MRCITEM"_s, u"FABRICANTE"_s},
        {u"CODCST"_s, u"CST"_s},           {u"CLASFIS"_s, u"NCM"_s},            {u"BARCODEIT"_s, u"CODIGO DE BARRAS"_s},
        {u"DATAULTENT"_s, u"ULTIMA ENTRADA"_s}, {u"COD_DO_FAB"_s, u"REFERENCIA"_s}, {u"QTEMBITEM"_s, u"EMBALAGEM"_s},
        {u"SLDATUAL"_s, u"ESTOQUE"_s},     {u"EMINITEM"_s, u"ESTOQUE MINIMO"_s}, {u"VALCMP"_s, u"COMPRA"_s},
        {u"CUSTO"_s, u"CUSTO"_s},          {u"MARKUP"_s, u"MARKUP"_s},          {u"MARGEM"_s, u"MARGEM"_s},
        {u"PRECO"_s, u"PRECO"_s},          {u"PRECOMIN"_s, u"MINIMO"_s},        {u"OBSITEM"_s, u"OBS"_s},
    };
    return campos;
}

QVariant VisaoRapidaDeProdutos::ValorDaExportacao(const LinhaDaVisaoRapida &l, const QString &campo)
{
    if (campo.compare(u"MARKUP"_s, Qt::CaseInsensitive) == 0) {
        const std::optional<Currency> m = l.Markup();
        return m ? QVariant::fromValue(*m) : QVariant();
    }
    const QVariant v = Valor(l, campo);
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())
        return {};
    return v;
}

QVariant VisaoRapidaDeProdutos::Valor(const LinhaDaVisaoRapida &l, const QString &nome)
{
    const ColunaDaVisao *c = coluna(nome);
    if (!c)
        return {};
    if (c->texto)
        return l.*c->texto;
    if (c->real)
        return l.*c->real;
    if (c->inteiro)
        return l.*c->inteiro;
    if (c->valor)
        return QVariant::fromValue(l.*c->valor);
    return l.*c->momento;
}

void VisaoRapidaDeProdutos::CopiarParaTodas(const QString &nome, const QVariant &valor, QList<LinhaDaVisaoRapida> &linhas,
                                            const ContextoDaVisaoRapida &ctx)
{
    const QString n = nome.toUpper();
    if (n == u"DEITEM" || n == u"CDITEM" || n == u"BARCODEIT" || !ColunaEditavel(nome))
        throw Error(u"A coluna \"%1\" não pode ser copiada para todos os itens."_s.arg(nome));
    if (linhas.size() > LimiteDaCopia)
        throw Error(u"Por favor faça um filtro antes de uma alteração em mais do que 100 registros"_s);
    QList<LinhaDaVisaoRapida> novas = linhas;
    Transaction t(m_conexao);
    for (LinhaDaVisaoRapida &l : novas) {
        const PrecosAntigos antigos{l.valcmp, l.custo, l.preco, l.precomin, l.precoatac};
        DefinirValor(l, nome, valor);
        gravar(l, antigos, ctx);
    }
    t.commit();
    linhas = novas;
}

} // namespace vx::shell
