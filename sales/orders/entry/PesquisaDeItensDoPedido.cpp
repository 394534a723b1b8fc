#include "sales/orders/entry/PesquisaDeItensDoPedido.h"

#include "core/db/AjustesDaConsulta.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/dm/FiltroDeItens.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlQuery>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

namespace {

bool temLetra(const QString &t)
{
    static const QRegularExpression letra(u"[A-Za-z]"_s);
    return t.contains(letra);
}

} // namespace

BatchStatement PesquisaDeItensDoPedido::Comando(const PedidoDePesquisa &p, const ContextoDaConsulta &c)
{
    const Dialect &d = m_conexao.dialect();
    QVariantHash v;
    // The parameters, from the field's text.
    const QString aparado = p.texto.trimmed();
    const bool cerquilha = aparado.startsWith(u'#');
    QString des, old;
    if (cerquilha) {
        old = aparado.mid(1);
        des = old + u'%';
    } else {
        des = (p.texto.startsWith(u' ') ? u"%"_s : QString()) + aparado + u'%';
    }
    const bool descricao = p.campo == CampoDaPesquisa::Descricao;
    // Whether the pattern holds the field's text as typed (not a code's
    // description, nor the text after "#").
    bool doDigitado = !cerquilha;
    if (descricao && p.refinamento == RefinamentoDaPesquisa::Nenhum && !cerquilha && !temLetra(p.texto) &&
        !p.texto.startsWith(u' ')) {
        // Digits: the items of the described item, without wildcards. A code
        // that finds nothing searches as typed: an empty pattern would list
        // every item without a barcode.
        const ItemLocalizado achado = ConsultaDeItensDoPedido(m_conexao).LocalizarItemPeloCodigo(p.texto, c);
        if (achado.item.encontrado()) {
            des = achado.item.deitem;
            doDigitado = false;
        }
    }
    v[u"des"_s] = des;
    // The old code is a number: any other text matches none.
    bool numero = false;
    const int antigo = old.toInt(&numero);
    v[u"old"_s] = numero ? QVariant(antigo) : QVariant(QMetaType::fromType<int>());

    // The condition, by the first characters of the remembered text.
    const auto like = [&d](const char *coluna) { return d.ciLike(u"i."_s + QLatin1String(coluna), u"{des}"_s); };
    QString texto;
    const QString &r = p.regras;
    if (descricao) {
        if (r.startsWith(u"  "_s))
            texto = like("mrcitem");
        else if (r.startsWith(u' ')) {
            static const QStringList emQualquerParte{u"deitem"_s, u"cod_do_fab"_s, u"obsitem"_s};
            QStringList padroes;
            for (const QString &coluna : emQualquerParte)
                padroes << d.ciLike(u"i."_s + coluna, u"{des}"_s);
            texto = padroes.join(u" OR "_s);
            // SQLite's trigram table narrows the products to those holding
            // the text (a search by pattern alone read every product); the
            // patterns still decide. A typed wildcard, or a text too short
            // for trigrams, is searched by the patterns alone.
            if (d.isSQLite() && doDigitado && aparado.size() >= MinimoDaFraseDeTrigramas && !aparado.contains(u'%') &&
                !aparado.contains(u'_')) {
                v[u"trigramas"_s] = FraseDaBuscaPorTrigramas(emQualquerParte.join(u' '), aparado);
                texto = u"i.cditem IN ("_s + CodigosPelosTrigramasDosProdutos(u"{trigramas}"_s) + u") AND ("_s + texto +
                        u')';
            }
        }
        else if (r.startsWith(u'#'))
            texto = u"i.oldcod = {old} OR "_s + like("cod_do_fab");
        else
            texto = like("deitem") + u" OR "_s + like("barcodeit");
    } else {
        texto = r.startsWith(u'#') ? u"i.oldcod = {old}"_s : like("mrcitem");
    }
    QString onde = u"i.ativosn = 'S' AND (i.empit IS NULL OR i.empit = 0 OR i.empit = {emplog}) AND ("_s + texto + u')';
    if (p.refinamento != RefinamentoDaPesquisa::Nenhum) {
        v[u"refino"_s] = u'%' + p.textoDoRefinamento.trimmed() + u'%';
        const auto refino = [&d](const char *coluna) {
            return d.ciLike(u"i."_s + QLatin1String(coluna), u"{refino}"_s);
        };
        onde += p.refinamento == RefinamentoDaPesquisa::Observacao
                    ? u" AND ("_s + refino("obsitem") + u" OR "_s + refino("cod_do_fab") + u')'
                    : u" AND "_s + refino("mrcitem");
    }
    // The filter lines: each literal a bound value, named for the binder.
    QVariantList valores;
    QString filtro = FiltroDeItens::Montar(p.filtro, valores, u"i."_s);
    for (int n = 0; n < valores.size(); ++n) {
        const qsizetype k = filtro.indexOf(u'?');
        filtro.replace(k, 1, u"{filtro%1}"_s.arg(n));
        v[u"filtro%1"_s.arg(n)] = valores.at(n);
    }
    onde += filtro;
    const QString candidatos = u"SELECT 1 AS ordem, i.cditem AS cd FROM t_itens i WHERE "_s + onde;
    QString ordem;
    if (c.itemcompleIv)
        ordem = u"i.defat, i.cditem"_s;
    else if (p.ordenarPorSaldo)
        ordem = u"qtdeSol_iv DESC, i.cditem"_s;
    else
        ordem = u"i.deitem, i.cditem"_s;
    const int tamanho = p.tamanhoDaPagina > 0 ? p.tamanhoDaPagina : 50;
    const bool porDescricao = p.campo == CampoDaPesquisa::Descricao && p.refinamento == RefinamentoDaPesquisa::Nenhum;
    return ComandoSobreCandidatos(d, c, candidatos, v, ordem, tamanho, qMax(0, p.pagina) * tamanho,
                                  porDescricao ? FormaDaConsulta::PesquisaPorDescricao : FormaDaConsulta::Pesquisa);
}

QList<ItemDaConsulta> PesquisaDeItensDoPedido::Pagina(const PedidoDePesquisa &p, const ContextoDaConsulta &c)
{
    const BatchStatement comando = Comando(p, c);
    // How many products the typed text matches decides the plan (the
    // trigram indexes for a rare text, the description order for a common
    // one): planned for each text, not once for any, which walked every
    // product in description order whatever was typed.
    AjustesDaConsulta ajustes;
    ajustes.planoPelosValores = true;
    const AjustesEmVigor emVigor(m_conexao, ajustes);
    QSqlQuery q;
    try {
        q = m_conexao.exec(comando.sql, comando.values);
    } catch (const Error &e) {
        RegistrarErroConsultaItens(c.pastaDoLog, c.agora.isValid() ? c.agora : QDateTime::currentDateTime(),
                                   u"AbrirConsultaItensPorDescricao"_s, e, c.camposDoLog, comando);
        throw;
    }
    QList<ItemDaConsulta> itens;
    const int colunas = q.record().count();
    while (q.next()) {
        QVariantList linha;
        for (int k = 0; k < colunas; ++k)
            linha << q.value(k);
        itens << ItemDaLinha(linha);
    }
    return itens;
}

void ResultadosDaPesquisa::Comecar(Session &conexao, const PedidoDePesquisa &pedido, const ContextoDaConsulta &c)
{
    m_pedido = pedido;
    m_itens = PesquisaDeItensDoPedido(conexao).Pagina(m_pedido, c);
    m_fim = m_itens.size() < m_pedido.tamanhoDaPagina;
}

std::optional<int> ResultadosDaPesquisa::Mais(Session &conexao, const ContextoDaConsulta &c)
{
    if (m_fim)
        return std::nullopt;
    PedidoDePesquisa seguinte = m_pedido;
    ++seguinte.pagina;
    const QList<ItemDaConsulta> mais = PesquisaDeItensDoPedido(conexao).Pagina(seguinte, c);
    m_pedido = seguinte;
    m_fim = mais.size() < m_pedido.tamanhoDaPagina;
    if (mais.isEmpty())
        return std::nullopt;
    const int primeira = int(m_itens.size());
    m_itens += mais;
    return primeira;
}

const ItemDaConsulta *ResultadosDaPesquisa::item(int linha) const
{
    return linha >= 0 && linha < m_itens.size() ? &m_itens.at(linha) : nullptr;
}

} // namespace vx::sales::pedidos
