/*
 * Reads and writes NFS-e invoices by tables that describe a layout. Small builder functions make
 * the table entries, EscreverCampos and EscreverJson walk a table to produce XML or JSON, and
 * LerCampos and LerJson walk one to fill a TNFSe. The entries carry their getters and setters as
 * closures, so the walkers know no invoice field by name. Other functions prepare raw replies:
 * they mend text, replace letter entities and find an element through SOAP layers.
 * TratarRespostaXml and CarregarResposta record failures on the response, while RaizDoDocumento
 * and InteiroDoCampo throw.
 */
#include "fiscal/nfse/core/TabelaDeCampos.h"

#include "core/net/OrderedJson.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QJsonArray>
#include "fiscal/dfe/xml/XmlWriter.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::nfse {

// Searches in table order, so the first pair wins when a number is listed twice; a number not
// listed gives an empty text.
QString TabelaDeCodigos::Texto(int valor) const
{
    for (const auto &[v, t] : escrita)
        if (v == valor)
            return t;
    return {};
}

// Blanks around the text and letter case are ignored. An unknown text gives the value of the first
// reading pair, so the order of the table matters; a caller that has to tell this from a real
// match passes achou.
int TabelaDeCodigos::Valor(QStringView texto, bool *achou) const
{
    const QStringView t = texto.trimmed();
    for (const auto &[s, v] : leitura)
        if (t.compare(s, Qt::CaseInsensitive) == 0) {
            if (achou)
                *achou = true;
            return v;
        }
    if (achou)
        *achou = false;
    return leitura.isEmpty() ? 0 : leitura.first().second;
}

// The pointer to member serves both closures, so one argument binds the element for writing and
// for reading. The item index is ignored, as the field belongs to the invoice itself.
CampoDoLeiaute Texto(const QString &elemento, int min, int max, int ocorrencia, QString TNFSe::*campo)
{
    return ValorDe(
        elemento, vx::dfe::TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [campo](const TNFSe &n, int) { return QVariant(n.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.*campo = v.toString(); });
}

CampoDoLeiaute ValorDe(const QString &elemento, vx::dfe::TVIVoTipoCampo formato, int min, int max, int ocorrencia,
                       std::function<QVariant(const TNFSe &, int)> valor,
                       std::function<void(TNFSe &, int, const QVariant &)> gravar)
{
    CampoDoLeiaute c;
    c.elemento = elemento;
    c.formato = formato;
    c.min = min;
    c.max = max;
    c.ocorrencia = ocorrencia;
    c.valor = std::move(valor);
    c.gravar = std::move(gravar);
    return c;
}

CampoDoLeiaute Codigo(const QString &elemento, int min, int max, int ocorrencia, const TabelaDeCodigos &tabela,
                      std::function<int(const TNFSe &)> valor, std::function<void(TNFSe &, int)> gravar)
{
    // The closures hold a reference to tabela, not a copy, so the table has to live as long as the
    // entry. On reading, an unknown code is stored as the table's first value, since achou is not
    // passed.
    return ValorDe(
        elemento, vx::dfe::TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [&tabela, valor](const TNFSe &n, int) { return QVariant(tabela.Texto(valor(n))); },
        [&tabela, gravar](TNFSe &n, int, const QVariant &v) { gravar(n, tabela.Valor(v.toString())); });
}

// The condition quando counts for writing and for the length check; LerCampos reads the group
// whenever its element is present.
CampoDoLeiaute Grupo(const QString &elemento, TabelaDeCampos filhos, std::function<bool(const TNFSe &, int)> quando)
{
    CampoDoLeiaute c;
    c.tipo = CampoDoLeiaute::Tipo::Grupo;
    c.elemento = elemento;
    c.filhos = std::move(filhos);
    c.quando = std::move(quando);
    return c;
}

// quantos tells how many items to write. novo is called once for each element read, and the number
// it returns is the item index handed to the children.
CampoDoLeiaute Lista(const QString &elemento, std::function<int(const TNFSe &)> quantos, std::function<int(TNFSe &)> novo,
                     TabelaDeCampos filhos)
{
    CampoDoLeiaute c;
    c.tipo = CampoDoLeiaute::Tipo::Lista;
    c.elemento = elemento;
    c.quantos = std::move(quantos);
    c.novo = std::move(novo);
    c.filhos = std::move(filhos);
    return c;
}

// Walks the table depth first, so the order of the entries is the order of the elements in the
// XML. The item index is that of the innermost list: the children of a list see their own
// position, not that of an outer list.
void EscreverCampos(vx::dfe::TVIVoXmlWriter &w, vx::dfe::TVIVoXmlNode &pai, const TabelaDeCampos &tabela,
                    const TNFSe &nota, int item)
{
    for (const CampoDoLeiaute &c : tabela) {
        if (c.quando && !c.quando(nota, item))
            continue;
        switch (c.tipo) {
        case CampoDoLeiaute::Tipo::Grupo: {
            // The group element is appended after its children are written, even when none of them
            // wrote anything.
            std::unique_ptr<vx::dfe::TVIVoXmlNode> g = w.CriarElemento(c.elemento);
            EscreverCampos(w, *g, c.filhos, nota, item);
            pai.AppendChild(std::move(g));
            break;
        }
        case CampoDoLeiaute::Tipo::Lista: {
            const int n = c.quantos(nota);
            for (int i = 0; i < n; ++i) {
                std::unique_ptr<vx::dfe::TVIVoXmlNode> g = w.CriarElemento(c.elemento);
                EscreverCampos(w, *g, c.filhos, nota, i);
                pai.AppendChild(std::move(g));
            }
            break;
        }
        case CampoDoLeiaute::Tipo::Valor:
            pai.AppendChild(w.GerarCampo(c.formato, u"#1"_s, c.elemento, c.min, c.max, c.ocorrencia,
                                         c.valor(nota, item), c.descricao));
            break;
        }
    }
}

// Follows the same conditions and list indexes as EscreverCampos, so it measures only fields that
// would be written, and it stops at the first one that is too long.
std::optional<TextoMaisLongo> PrimeiroTextoMaisLongo(const TabelaDeCampos &tabela, const TNFSe &nota, int item)
{
    for (const CampoDoLeiaute &c : tabela) {
        if (c.quando && !c.quando(nota, item))
            continue;
        switch (c.tipo) {
        case CampoDoLeiaute::Tipo::Grupo:
            if (auto t = PrimeiroTextoMaisLongo(c.filhos, nota, item))
                return t;
            break;
        case CampoDoLeiaute::Tipo::Lista:
            for (int i = 0, n = c.quantos(nota); i < n; ++i)
                if (auto t = PrimeiroTextoMaisLongo(c.filhos, nota, i))
                    return t;
            break;
        case CampoDoLeiaute::Tipo::Valor:
            // Only text fields with a maximum above 0 are measured, without the blanks at their
            // ends. With max 5, " ABCDE " measures 5 and passes, while "ABCDEF" measures 6 and is
            // returned.
            if (c.formato == vx::dfe::TVIVoTipoCampo::tcStr && c.max > 0 && c.valor) {
                const int tamanho = int(c.valor(nota, item).toString().trimmed().size());
                if (tamanho > c.max)
                    return TextoMaisLongo{c.elemento, c.descricao, tamanho, c.max};
            }
            break;
        }
    }
    return std::nullopt;
}

// The node returned belongs to doc, so the caller has to keep doc alive while using it. Parse
// errors from LoadFromXml pass through to the caller.
const vx::dfe::TVIVoXmlNode &RaizDoDocumento(vx::dfe::TVIVoXmlDocument &doc, const QString &xml)
{
    if (xml.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo xml não carregado."_s);
    doc.LoadFromXml(xml);
    const vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    if (!raiz)
        throw EVIVoNFSeException(u"Arquivo xml vazio."_s);
    return *raiz;
}

const vx::dfe::TVIVoXmlNode *ProcurarElemento(const vx::dfe::TVIVoXmlNode *de, const QString &nome)
{
    return vx::dfe::FindInTreeAnyNs(de, nome);
}

// The reading side of EscreverCampos. Elements are looked up by name among the children of pai, so
// their order in the XML does not matter, and an absent element leaves its field as it was.
void LerCampos(const vx::dfe::TVIVoXmlNode &pai, const TabelaDeCampos &tabela, TNFSe &nota, int item)
{
    for (const CampoDoLeiaute &c : tabela) {
        switch (c.tipo) {
        case CampoDoLeiaute::Tipo::Grupo:
            if (const vx::dfe::TVIVoXmlNode *g = pai.Childrens().FindAnyNs(c.elemento))
                LerCampos(*g, c.filhos, nota, item);
            break;
        case CampoDoLeiaute::Tipo::Lista:
            // Each element found adds an item through novo, so reading twice into the same invoice
            // calls novo again for every element.
            for (const vx::dfe::TVIVoXmlNode *g : pai.Childrens().FindAllAnyNs(c.elemento))
                LerCampos(*g, c.filhos, nota, c.novo(nota));
            break;
        case CampoDoLeiaute::Tipo::Valor:
            if (const vx::dfe::TVIVoXmlNode *v = pai.Childrens().FindAnyNs(c.elemento))
                c.gravar(nota, item, vx::dfe::TVIVoXmlReader::ObterConteudo(v, c.formato));
            break;
        }
    }
}

namespace {

QByteArray objetoJson(const TabelaJson &tabela, const TNFSe &nota)
{
    vx::OrderedJson j;
    for (const CampoJson &c : tabela) {
        // The key can depend on the invoice when writing; otherwise the fixed one is used.
        const QString chave = c.escolherChave ? c.escolherChave(nota) : c.chave;
        // The order of these tests decides what an entry is: children make it an object, then
        // bruto gives JSON text that goes in as it stands, and valor is called only when neither
        // is there.
        if (!c.filhos.empty())
            j.addRaw(chave, objetoJson(c.filhos, nota));
        else if (c.bruto)
            j.addRaw(chave, c.bruto(nota));
        else
            j.add(chave, c.valor(nota));
    }
    return j.toJson();
}

} // namespace

CampoJson JsonTexto(const QString &chave, std::function<QString(const TNFSe &)> valor,
                    std::function<void(TNFSe &, const QString &)> gravar)
{
    CampoJson c;
    c.chave = chave;
    c.valor = [valor](const TNFSe &n) { return QJsonValue(valor(n)); };
    // Going through QVariant lets a number in the reply arrive as text too, and a JSON null
    // arrives as an empty text.
    c.gravar = [gravar](TNFSe &n, const QJsonValue &v) { gravar(n, v.toVariant().toString()); };
    return c;
}

CampoJson JsonObjeto(const QString &chave, std::vector<CampoJson> filhos)
{
    CampoJson c;
    c.chave = chave;
    c.filhos = std::move(filhos);
    return c;
}

QJsonValue NumeroJson(const Decimal &valor) { return QJsonValue(valor.toString(4).toDouble()); }

Decimal DecimalDoJson(const QJsonValue &valor)
{
    // The double is printed with four decimals before parsing, so 0.1 arrives as "0.1000" without
    // its binary tail. A JSON value that is not a number, a quoted one included, counts as 0.
    return Decimal::parse(QString::number(valor.toDouble(), 'f', 4)).value_or(Decimal());
}

CampoJson JsonValor(const QString &chave, Decimal TValores::*campo)
{
    CampoJson c;
    c.chave = chave;
    c.valor = [campo](const TNFSe &n) { return NumeroJson(n.Servico.Valores.*campo); };
    c.gravar = [campo](TNFSe &n, const QJsonValue &v) { n.Servico.Valores.*campo = DecimalDoJson(v); };
    return c;
}

Decimal DecimalLido(const QVariant &v)
{
    // A variant that already holds a Decimal is taken as it is; anything else is parsed from its
    // text, and an unreadable text gives zero.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return Decimal::parse(v.toString()).value_or(Decimal());
}

QByteArray EscreverJson(const TabelaJson &tabela, const TNFSe &nota) { return objetoJson(tabela, nota); }

// The reading side of EscreverJson. A key that is absent leaves its field untouched, and an entry
// with neither children nor gravar is written but not read.
void LerJson(const QJsonObject &objeto, const TabelaJson &tabela, TNFSe &nota)
{
    for (const CampoJson &c : tabela) {
        // Reading looks for chave and then outrasChaves; escolherChave plays no part here, so a
        // key it can choose has to be listed in one of them.
        QJsonValue v = objeto.value(c.chave);
        // The other keys are tried in order until one is present. A key holding null counts as
        // present, because null is not undefined.
        for (const QString &k : c.outrasChaves)
            if (v.isUndefined())
                v = objeto.value(k);
        if (v.isUndefined())
            continue;
        if (!c.filhos.empty()) {
            // When an entry with children meets a value that is not an object, the value is passed
            // over without an error.
            if (v.isObject())
                LerJson(v.toObject(), c.filhos, nota);
        } else if (c.gravar) {
            c.gravar(nota, v);
        }
    }
}

qint64 InteiroDoCampo(const QString &texto, const QString &campo)
{
    const QString t = texto.trimmed();
    bool ok = false;
    // The whole text has to be a signed 64-bit integer: "12a", "1.5" and a number above
    // 9223372036854775807 are refused with the same message.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        throw EVIVoNFSeException(t.isEmpty() ? u"%1 não informado."_s.arg(campo)
                                             : u"%1 deve ser um número inteiro: \"%2\"."_s.arg(campo, t));
    return v;
}

QString TratarRetornoJson(const QString &texto)
{
    QString t = texto;
    // Cuts the first XML declaration out of the JSON text. With <?xml version="1.0"?> at the
    // start, inicio is 0 and fim is 19, so 21 characters go, the closing "?>" included. Without a
    // closing mark nothing is cut.
    const qsizetype inicio = t.indexOf(u"<?"_s);
    if (inicio >= 0) {
        const qsizetype fim = t.indexOf(u"?>"_s, inicio);
        if (fim >= 0)
            t.remove(inicio, fim + 2 - inicio);
    }
    // Drops a stray quote between two closing braces, which would stop the JSON parser:
    // {"a":{"b":"c"}"} becomes {"a":{"b":"c"}}.
    return t.replace(u"\"}\"}"_s, u"\"}}"_s);
}

void LerMensagemErroJson(const QJsonObject &o, TNFSeWebserviceResponse &r)
{
    const QJsonValue mv = o.value(u"Message"_s);
    // Without an object under Message the reply carries no error in this shape, and r stays as it
    // was.
    if (!mv.isObject())
        return;
    const QJsonObject m = mv.toObject();
    auto s = [&m](const QString &k) { return m.value(k).toVariant().toString(); };
    // Only the end is trimmed. The parts are joined with carriage returns, so empty parts at the
    // end would otherwise leave bare returns there.
    auto aparar = [](QString t) {
        while (!t.isEmpty() && (t.back().isSpace() || t.back().category() == QChar::Other_Control))
            t.chop(1);
        return t;
    };
    QString correcao = s(u"Detail"_s) + u'\r' + s(u"DetailDev"_s) + u'\r';
    const QJsonArray detalhes = m.value(u"DetailError"_s).toArray();
    // The details are added from the last to the first.
    for (qsizetype i = detalhes.size() - 1; i >= 0; --i)
        correcao += detalhes.at(i).toVariant().toString() + u'\r';
    // The code kept is characters six to eight: "ABCDE123" gives "123", and a code of five
    // characters or fewer gives an empty text.
    r.Erro(s(u"Code"_s).mid(5, 3).trimmed(), aparar(s(u"Message"_s) + u'\r' + s(u"MessageDev"_s)), aparar(correcao));
}

// Builds a new text from the source characters, so the ampersand of an entity just written is not
// escaped again. A text that comes in already escaped is escaped a second time.
QString EscaparValor(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar ch : texto) {
        switch (ch.unicode()) {
        case u'&': r += u"&amp;"_s; break;
        case u'<': r += u"&lt;"_s; break;
        case u'>': r += u"&gt;"_s; break;
        case u'"': r += u"&quot;"_s; break;
        case u'\'': r += u"&apos;"_s; break;
        default: r += ch;
        }
    }
    return r;
}

QString ElementoRaiz(const QString &xml)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        // Stops at the first start tag, so errors further on do not matter. An error before it
        // makes atEnd true and the result empty. The name comes without its namespace prefix.
        if (x.readNext() == QXmlStreamReader::StartElement)
            return x.name().toString();
    }
    return {};
}

QString LetrasDasEntidades(QString texto)
{
    // The match respects case, because the capital and the small letter have separate entities.
    static const QList<QPair<QString, QString>> letras{
        {u"&aacute;"_s, u"á"_s}, {u"&Aacute;"_s, u"Á"_s}, {u"&acirc;"_s, u"â"_s}, {u"&Acirc;"_s, u"Â"_s},
        {u"&atilde;"_s, u"ã"_s}, {u"&Atilde;"_s, u"Ã"_s}, {u"&agrave;"_s, u"à"_s}, {u"&Agrave;"_s, u"À"_s},
        {u"&eacute;"_s, u"é"_s}, {u"&Eacute;"_s, u"É"_s}, {u"&ecirc;"_s, u"ê"_s}, {u"&Ecirc;"_s, u"Ê"_s},
        {u"&iacute;"_s, u"í"_s}, {u"&Iacute;"_s, u"Í"_s}, {u"&oacute;"_s, u"ó"_s}, {u"&Oacute;"_s, u"Ó"_s},
        {u"&otilde;"_s, u"õ"_s}, {u"&Otilde;"_s, u"Õ"_s}, {u"&ocirc;"_s, u"ô"_s}, {u"&Ocirc;"_s, u"Ô"_s},
        {u"&uacute;"_s, u"ú"_s}, {u"&Uacute;"_s, u"Ú"_s}, {u"&uuml;"_s, u"ü"_s}, {u"&Uuml;"_s, u"Ü"_s},
        {u"&ccedil;"_s, u"ç"_s}, {u"&Ccedil;"_s, u"Ç"_s}, {u"&#45;"_s, u"-"_s}};
    for (const auto &[e, l] : letras)
        texto.replace(e, l);
    return texto;
}

// The document lives only while ler runs, so ler must not keep pointers to its nodes. An exception
// from ler itself is recorded as X999 too, and what ler had already stored in the response stays.
void TratarRespostaXml(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        ler(RaizDoDocumento(doc, r.ArquivoRetorno));
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

} // namespace vx::nfse

namespace vx::nfse {

QString TrocarEntidadesDeLetras(const QString &texto)
{
    static const QList<QPair<QString, QString>> letras{
        {u"aacute;"_s, u"á"_s}, {u"Aacute;"_s, u"Á"_s}, {u"acirc;"_s, u"â"_s}, {u"Acirc;"_s, u"Â"_s},
        {u"atilde;"_s, u"ã"_s}, {u"Atilde;"_s, u"Ã"_s}, {u"agrave;"_s, u"à"_s}, {u"Agrave;"_s, u"À"_s},
        {u"eacute;"_s, u"é"_s}, {u"Eacute;"_s, u"É"_s}, {u"ecirc;"_s, u"ê"_s}, {u"Ecirc;"_s, u"Ê"_s},
        {u"iacute;"_s, u"í"_s}, {u"Iacute;"_s, u"Í"_s}, {u"oacute;"_s, u"ó"_s}, {u"Oacute;"_s, u"Ó"_s},
        {u"otilde;"_s, u"õ"_s}, {u"Otilde;"_s, u"Õ"_s}, {u"ocirc;"_s, u"ô"_s}, {u"Ocirc;"_s, u"Ô"_s},
        {u"uacute;"_s, u"ú"_s}, {u"Uacute;"_s, u"Ú"_s}, {u"uuml;"_s, u"ü"_s}, {u"Uuml;"_s, u"Ü"_s},
        {u"ccedil;"_s, u"ç"_s}, {u"Ccedil;"_s, u"Ç"_s}};
    QString t = texto;
    // Without an ampersand there is no entity to replace, which spares the many passes below.
    if (!t.contains(u'&'))
        return t;
    // Each name is replaced in its doubly escaped form and in its plain one. The entities XML
    // itself defines are not in the list, so escaped markup stays escaped.
    for (const auto &[e, l] : letras)
        t.replace(u"&amp;"_s + e, l).replace(u"&"_s + e, l);
    return t;
}

} // namespace vx::nfse

namespace vx::nfse {

namespace {
// Searches depth first, the starting node included, so the first match in document order wins.
// Prefixes are ignored, and the result is null when nothing matches.
const vx::dfe::TVIVoXmlNode *procurarElemento(const vx::dfe::TVIVoXmlNode &pai, const QString &nome)
{
    if (pai.LocalName() == nome)
        return &pai;
    for (const auto &c : pai.Childrens())
        if (const vx::dfe::TVIVoXmlNode *a = procurarElemento(*c, nome))
            return a;
    return nullptr;
}
} // namespace

// Follows the names from the outside in and returns the last element as XML text. The first name
// may stand at any depth; each later one has to be a child of the level before it or be found in
// the document that level holds as escaped text. A parse failure or a missing name gives an empty
// text, not an exception.
QString ElementoDaRespostaSoap(const QString &retorno, const QStringList &nomes)
{
    // The system writes these HTML entities also inside escaped documents
    // ("&amp;aacute;"); none is an XML entity, so they go before parsing.
    const QString texto = TrocarEntidadesDeLetras(retorno);
    auto documento = std::make_unique<vx::dfe::TVIVoXmlDocument>();
    try {
        documento->LoadFromXml(texto);
    } catch (...) {
        return {};
    }
    // The nodes belong to their documents, so the inner documents are kept here until OuterXml has
    // been taken at the end.
    std::vector<std::unique_ptr<vx::dfe::TVIVoXmlDocument>> internos;
    // value(0) gives an empty name when the list is empty, where at(0) would be out of range.
    const vx::dfe::TVIVoXmlNode *atual = documento->Root() ? procurarElemento(*documento->Root(), nomes.value(0)) : nullptr;
    for (int i = 1; atual && i < nomes.size(); ++i) {
        const vx::dfe::TVIVoXmlNode *proximo = atual->Childrens().FindAnyNs(nomes.at(i));
        if (!proximo) {
            // The level holds its document as escaped text: read it once.
            const QString interno = atual->Content().trimmed();
            // Content that does not start with "<" cannot be an inner document, so the path ends
            // here.
            if (!interno.startsWith(u'<'))
                return {};
            auto d = std::make_unique<vx::dfe::TVIVoXmlDocument>();
            try {
                d->LoadFromXml(interno);
            } catch (...) {
                return {};
            }
            proximo = d->Root() ? procurarElemento(*d->Root(), nomes.at(i)) : nullptr;
            // Moving the pointer does not move the document, so proximo stays valid.
            internos.push_back(std::move(d));
        }
        atual = proximo;
    }
    return atual ? atual->OuterXml() : QString();
}

} // namespace vx::nfse

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/TransporteNFSe.h"

namespace vx::nfse {

// A missing child and an empty one give the same empty text, so a caller cannot tell them apart by
// the result.
QString TextoDoFilho(const vx::dfe::TVIVoXmlNode &pai, const QString &nome)
{
    const vx::dfe::TVIVoXmlNode *n = pai.Childrens().FindAnyNs(nome);
    return n ? n->Content().trimmed() : QString();
}

// Does the loading of TratarRespostaXml for callers that own doc and go on using its nodes. When
// it returns false the message is already in r.Erros, so the caller only has to leave.
bool CarregarResposta(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    try {
        doc.LoadFromXml(r.ArquivoRetorno);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return false;
    }
    // A text can load and still leave no root; it is reported like an empty reply, so after true
    // Root() is not null.
    if (!doc.Root()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    return true;
}

} // namespace vx::nfse

namespace vx::nfse {

QDateTime DataHoraDoTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nineteen characters cover the date and the time to the second; a fraction or an offset is
    // cut off, not converted. "2024-03-05T10:30:00-03:00" gives 10:30 as written.
    QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
    // When the time part cannot be read, the date alone is tried, at midnight.
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    // An unreadable text gives a default QDateTime, which is how the responses mark a date not
    // set.
    return d.isValid() ? d : QDateTime();
}

} // namespace vx::nfse
