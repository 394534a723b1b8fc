/*
 * Holds the steps that layout readers share between a raw reply, or an INI text, and the document
 * model. NormatizarXml prepares a reply for the parser; the static helpers then bring codes,
 * numbers and dates into one form. An item list in the Discriminacao text goes from
 * ExtrairListaItens to a JSON or a tabulated reader, and both append to the note and finish each
 * item in completarItem. Item descriptions come from the services table, so CarregarIniParamsTab
 * has to run before the items are read when the built-in lookup is used. Results go straight into
 * the caller's note, which the reader holds by reference.
 */
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NomeDaClasse_p.h"

#include "core/util/LocalidadesIbge.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/core/TabelaDeServicosNFSe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <typeinfo>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TNFSeRClass::TNFSeRClass(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : NFSe(nfse), m_provedor(provedor)
{
    // Inside a constructor a virtual call reaches this class's own version, not an override, so a
    // derived reader with its own Configuracao has to run it itself.
    Configuracao();
}

TNFSeRClass::~TNFSeRClass() = default;

void TNFSeRClass::Configuracao()
{
    QuebradeLinha = m_provedor.ConfigGeral().QuebradeLinha;
    // The parameter is a negative one: its presence turns the printing of the place of service
    // off.
    m_imprimirLocalPrestServ = !m_provedor.ConfigGeral().Params.TemParametro(u"NaoImprimirLocalPrestServ"_s);
}

bool TNFSeRClass::LerXml()
{
    // typeid on the object itself gives the class actually instantiated, so the message names the
    // city's reader and not this base.
    throw vx::dfe::EVIVoDFeException(detail::NomeDaClasse(typeid(*this)) + u".LerXml, não implementado"_s);
}

bool TNFSeRClass::LerIniNfse(const vx::IniFile &) { return false; }

QString TNFSeRClass::RepararUtf8(const QString &texto)
{
    QStringEncoder ansi("windows-1252");
    // Each character goes back to the byte it came from: "Ã©" gives C3 A9, which reads as "é" in
    // UTF-8. Correct text such as "ação" gives E7 E3, which is no UTF-8 sequence, and is returned
    // as it came. The named type matters: Qt converts lazily, and hasError() tells nothing until
    // the conversion has run.
    const QByteArray bytes = ansi.encode(texto);
    if (ansi.hasError())
        return texto; // holds characters the code page has not: no mis-decoding
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decodificado = utf8.decode(bytes);
    return utf8.hasError() ? texto : decodificado;
}

namespace {

bool caractereXmlValido(uint c)
{
    // The character range of XML 1.0: tab, line feed and carriage return are the only controls
    // below 0x20, and surrogates, FFFE and FFFF are excluded. A reference to any other value would
    // make the parser reject the document.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of a valid numeric character reference at `i` ("&#233;",
// "&#xE9;"), 0 when there is none.
qsizetype referenciaValida(const QString &s, qsizetype i)
{
    // The shortest reference, "&#9;", has four characters, so index i + 3 must exist; this also
    // covers the reads at i + 1 and i + 2 below.
    if (i + 3 >= s.size() || s.at(i + 1) != u'#')
        return 0;
    qsizetype j = i + 2;
    const bool hex = s.at(j) == u'x' || s.at(j) == u'X';
    if (hex)
        ++j;
    const qsizetype inicio = j;
    // Eight digits at most, so that the value fits a uint in either base. A longer run stops on a
    // digit instead of ";" and is refused below.
    while (j < s.size() && j - inicio < 8 && (hex ? isxdigit(s.at(j).unicode()) : s.at(j).isDigit()))
        ++j;
    if (j == inicio || j >= s.size() || s.at(j) != u';')
        return 0;
    bool ok = false;
    const uint c = s.mid(inicio, j - inicio).toUInt(&ok, hex ? 16 : 10);
    // The length runs from "&" through ";": 6 for "&#233;". "&#0;" is well formed but names no XML
    // character, so it gives 0.
    return ok && caractereXmlValido(c) ? j - i + 1 : 0;
}

// An escaped "<" becomes markup only where it opens a tag — a name (or "/"
// and a name) up to its own "&gt;", or "?" or "!": the cities that escape a
// whole reply get it back as elements, while a "<" a text holds ("a &lt; b",
// "a&lt;b") stays a character reference the parser reads as "<" instead of
// a tag that breaks the parse.
QString desfazerMenorQue(const QString &s)
{
    static const QString lt = u"&lt;"_s;
    static const QRegularExpression tag(u"&lt;(?:/?[A-Za-z_][\\w.:-]*(?:\\s[^<]*?)?/?&gt;|[?!])"_s);
    QString out;
    out.reserve(s.size());
    qsizetype de = 0;
    for (qsizetype i = s.indexOf(lt); i >= 0; i = s.indexOf(lt, de)) {
        out += QStringView(s).mid(de, i - de);
        de = i + lt.size();
        // Anchored at `i`, so the answer is about this "&lt;" and not about a tag further on.
        const bool abre =
            tag.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
        // The numeric form survives the last pass of NormatizarXml, which keeps valid numeric
        // references; a plain "&lt;" would there become "&amp;lt;" and be read as the text "&lt;".
        out += abre ? u"<"_s : u"&#60;"_s;
    }
    out += QStringView(s).mid(de);
    return out;
}

// Whether a text already holds an NFS-e's or an RPS's information as markup:
// its escaped "<" are then characters of its texts, never tags (an RPS read
// back whose service text says "<anual>" keeps those words).
bool jaEhMarcacao(const QString &s)
{
    // Looks for a real "<", so a reply whose markup is escaped as a whole does not match and still
    // gets its tags back.
    static const QRegularExpression fecho(
        u"</(?:[\\w.-]+:)?(?:InfNfse|InfRps|InfDeclaracaoPrestacaoServico)\\s*>"_s,
        QRegularExpression::CaseInsensitiveOption);
    return s.contains(fecho);
}

} // namespace

QString TNFSeRClass::NormatizarXml(const QString &xml) const
{
    QString s = RepararUtf8(xml);
    const bool marcacao = jaEhMarcacao(s);
    // The order counts. "&amp;" goes first, so that a doubly escaped "&amp;lt;" becomes "&lt;" in
    // time for the next row. "&lt;" comes before "&gt;", because desfazerMenorQue recognises a tag
    // by its still escaped "&gt;". The null replacement marks the row that needs a decision
    // instead of a plain exchange.
    static const std::pair<const char16_t *, const char16_t *> trocas[] = {
        {u"&amp;", u"&"},       {u"&lt;", nullptr},     {u"&gt;", u">"},        {u"&quot;", u"\""},
        {u"&#39;", u"'"},       {u"&#45;", u"-"},       {u"&aacute;", u"á"},    {u"&Aacute;", u"Á"},
        {u"&acirc;", u"â"},     {u"&Acirc;", u"Â"},     {u"&atilde;", u"ã"},    {u"&Atilde;", u"Ã"},
        {u"&agrave;", u"à"},    {u"&Agrave;", u"À"},    {u"&eacute;", u"é"},    {u"&Eacute;", u"É"},
        {u"&ecirc;", u"ê"},     {u"&Ecirc;", u"Ê"},     {u"&iacute;", u"í"},    {u"&Iacute;", u"Í"},
        {u"&oacute;", u"ó"},    {u"&Oacute;", u"Ó"},    {u"&otilde;", u"õ"},    {u"&Otilde;", u"Õ"},
        {u"&ocirc;", u"ô"},     {u"&Ocirc;", u"Ô"},     {u"&uacute;", u"ú"},    {u"&Uacute;", u"Ú"},
        {u"&uuml;", u"ü"},      {u"&Uuml;", u"Ü"},      {u"&ccedil;", u"ç"},    {u"&Ccedil;", u"Ç"},
        {u"&apos;", u"'"},
    };
    for (const auto &[de, para] : trocas)
        s = para ? s.replace(QString::fromUtf16(de), QString::fromUtf16(para))
            : marcacao ? s.replace(u"&lt;"_s, u"&#60;"_s)
                       : desfazerMenorQue(s);
    // Every "&" left is escaped but the one of a valid character reference,
    // which the parser turns into its character.
    QString out;
    out.reserve(s.size() + s.size() / 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) != u'&') {
            out += s.at(i);
            continue;
        }
        const qsizetype ref = referenciaValida(s, i);
        if (ref > 0) {
            out += s.mid(i, ref);
            // One less than the length, as the loop adds the last step itself.
            i += ref - 1;
        } else {
            out += u"&amp;"_s;
        }
    }
    return out;
}

bool TNFSeRClass::VerificarSeXmlEhNFSe(const QString &xml) const
{
    // Drops the namespace prefix from opening and closing tags, so "</ns2:InfNfse>" becomes
    // "</InfNfse>". With the lower-casing below, one search covers each prefix and letter case.
    static const QRegularExpression prefixo(u"<(/?)[A-Za-z_][\\w.\\-]*:"_s);
    QString s = xml;
    s.replace(prefixo, u"<\\1"_s);
    return s.toLower().contains(u"/infnfse>"_s);
}

void TNFSeRClass::CarregarIniParamsTab(bool somenteUmaVez)
{
    // With `somenteUmaVez` a loaded table is kept. Without it the INI is rebuilt from m_paramsTab,
    // which picks up lines given through setParamsTab since the last load.
    if (somenteUmaVez && m_tabServicosCarregada)
        return;
    // The file or the built-in table is read only while there are no lines yet: lines set by the
    // caller win, and a file changed after the first load is not read again by this reader.
    if (m_paramsTab.isEmpty()) {
        QString texto;
        const QString nome = m_provedor.ConfigGeral().IniTabServicos.trimmed();
        if (!nome.isEmpty() && QFile::exists(nome))
            texto = vx::IniFile::readText(nome);
        if (texto.trimmed().isEmpty())
            texto = TabServicosEmbutida();
        // Without this, every line of a CRLF file would keep a carriage return after the split.
        texto.replace(u"\r\n"_s, u"\n"_s);
        m_paramsTab = texto.split(u'\n');
    }
    m_iniParamsTab = vx::IniFile::fromText(m_paramsTab.join(u'\n'));
    m_tabServicosCarregada = true;
}

QString TNFSeRClass::ObterDescricaoServico(const QString &codigo) const
{
    // The table is keyed by digits alone, so "14.01" is looked up as "1401". With TabServicosExt
    // set, the lookup leaves m_iniParamsTab aside.
    const QString digitos = TextFold::digitsOnly(codigo);
    if (m_provedor.ConfigGeral().TabServicosExt)
        return ObterDescricaoServicoTabServicos(digitos);
    if (digitos.isEmpty())
        return {};
    return m_iniParamsTab.value(digitos, u"Descricao"_s);
}

QString TNFSeRClass::NormatizarItemListaServico(const QString &codigo)
{
    // More than five characters is more than "NN.NN" holds, so such a code is kept as it came.
    if (codigo.size() > 5)
        return codigo;
    const QString d = TextFold::digitsOnly(codigo);
    int n = d.isEmpty() ? 0 : d.toInt();
    // Below 100 there is only a group number, which gets subitem 01: "7" gives 701 and then
    // "07.01". "1401" is already complete and gives "14.01". An empty code gives "00.01", which is
    // why callers test for one first.
    if (n < 100)
        n = n * 100 + 1;
    const QString s = u"%1"_s.arg(n, 4, 10, QChar(u'0'));
    return s.left(2) + u'.' + s.mid(2, 2);
}

namespace {

int digitoIbge(int seis)
{
    // The IBGE table first: a few cities carry a digit outside the rule.
    for (const auto &m : LocalidadesIbge::Municipios())
        if (m.codigo / 10 == seis)
            return m.codigo % 10;
    // The weights alternate 1 and 2, and the digits of each product are added. For 355030 the
    // terms are 3, 1 (from 10), 5, 0, 3 and 0; the sum 12 gives the digit 8.
    static const int pesos[] = {1, 2, 1, 2, 1, 2};
    const QString d = u"%1"_s.arg(seis, 6, 10, QChar(u'0'));
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        const int p = d.at(i).digitValue() * pesos[i];
        soma += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - soma % 10) % 10;
}

} // namespace

QString TNFSeRClass::NormatizarCodigoMunicipio(const QString &codigo)
{
    if (codigo.size() > 6)
        return codigo;
    if (codigo.size() == 6 && TextFold::digitsOnly(codigo) == codigo)
        return codigo + QString::number(digitoIbge(codigo.toInt()));
    bool ok = false;
    // The first two characters are kept as the state and the zeros go between them and the rest,
    // not at the end: "3550" becomes "3500050". A rest that is empty or no number counts as 0, so
    // "35" becomes "3500000".
    int resto = codigo.mid(2, 5).toInt(&ok);
    if (!ok)
        resto = 0;
    return codigo.left(2) + u"%1"_s.arg(resto, 5, 10, QChar(u'0'));
}

Decimal TNFSeRClass::NormatizarAliquota(const Decimal &aliquota, bool emFracao)
{
    return emFracao ? aliquota * Decimal::fromInt(100) : aliquota;
}

QString TNFSeRClass::ObterNomeMunicipioUF(int codigo, QString &uf) const
{
    return NomeDoMunicipioNaTabela(IniParams, codigo, uf);
}

// ---- Items held in the Discriminacao text -----------------------------------------------

QString TNFSeRClass::ExtrairListaItens(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    const qsizetype colchete = texto.indexOf(u'['), chave = texto.indexOf(u'{');
    // The bracket that comes first decides the kind of list. An index of -1 means absent and has
    // to be sorted out before std::min, which would choose it.
    qsizetype inicio = colchete < 0 ? chave : (chave < 0 ? colchete : std::min(colchete, chave));
    if (inicio < 0)
        return texto;
    const QChar abre = texto.at(inicio), fecha = abre == u'[' ? u']' : u'}';
    // Only brackets of the opening kind are counted, so "Itens: [{...},{...}] obs" gives
    // "[{...},{...}]" whatever braces lie inside.
    int nivel = 0;
    for (qsizetype i = inicio; i < texto.size(); ++i) {
        if (texto.at(i) == abre)
            ++nivel;
        else if (texto.at(i) == fecha && --nivel == 0)
            return texto.mid(inicio, i - inicio + 1);
    }
    // The opening bracket is never closed: the whole text comes back, including the words before
    // the bracket.
    return texto;
}

void TNFSeRClass::LerDiscriminacaoComItens(const QString &texto)
{
    // Cleared first, so a text without a list does not keep the answer of an earlier call.
    m_detalharServico = false;
    const QString lista = ExtrairListaItens(texto);
    if (!(lista.contains(u'[') && lista.contains(u']') && lista.contains(u'{') && lista.contains(u'}')))
        return;
    m_detalharServico = true;
    // A quoted member name followed by a colon marks JSON; the tabulated form writes its fields as
    // [Name=value].
    if (lista.contains(u"\":"_s))
        lerDiscriminacaoJSON(lista);
    else
        lerDiscriminacaoTabulada(lista);
}

void TNFSeRClass::completarItem(TItemServicoCollectionItem &item, Decimal base)
{
    // The order is fixed, as each value rests on the one before: total, base, then tax. With unit
    // value 50, quantity 2 and rate 5, the total and the base become 100 and the ISS 5. A total or
    // ISS that is not zero is kept as declared.
    if (item.ValorTotal.isZero())
        item.ValorTotal = item.ValorUnitario * item.Quantidade;
    if (base.isZero())
        base = item.ValorTotal;
    item.BaseCalculo = base;
    item.ValorBCINSS = base;
    if (item.ValorISS.isZero())
        item.ValorISS = item.BaseCalculo * item.Aliquota / Decimal::fromInt(100);
}

void TNFSeRClass::lerDiscriminacaoJSON(const QString &lista)
{
    QJsonParseError erro;
    // Wrapped as member "a" of an object, the extracted text parses whether it starts with "[" or
    // "{"; the array check below then refuses a lone object with a message of its own.
    const QJsonDocument doc = QJsonDocument::fromJson((u"{\"a\":"_s + lista + u'}').toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EVIVoNFSeException(u"A lista de itens da discriminação não é um JSON válido: %1."_s.arg(
            erro.errorString()));
    const QJsonValue a = doc.object().value(u"a"_s);
    if (!a.isArray())
        throw EVIVoNFSeException(u"A lista de itens da discriminação não é uma lista de itens."_s);
    // Takes a JSON number or a number written as text ("12,50"), both rounded to four decimals; an
    // absent member or another type gives 0.
    const auto numero = [](const QJsonObject &o, const QString &membro) {
        const QJsonValue v = o.value(membro);
        if (v.isDouble())
            return Decimal::fromDouble(v.toDouble()).rounded(4);
        if (v.isString())
            return LerNumeroIni(v.toString()).rounded(4);
        return Decimal();
    };
    for (const QJsonValue &v : a.toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        // New() puts the item into the note at once, so it is filled in place and there is no
        // later step that adds it.
        TItemServicoCollectionItem &item = NFSe.Servico.ItemServico.New();
        // Goes through QVariant because a code may be written as a number: toString() on the JSON
        // value itself would give an empty text for 1401.
        QString codigo = o.value(u"ItemServico"_s).toVariant().toString();
        if (codigo.isEmpty())
            codigo = NFSe.Servico.ItemListaServico;
        // Without a code of its own or the note's, the item has none: an
        // empty code normalised would name item 00.01 of the list.
        if (!codigo.trimmed().isEmpty())
            item.ItemListaServico = NormatizarItemListaServico(codigo);
        item.xItemListaServico = ObterDescricaoServico(item.ItemListaServico);
        item.Descricao = o.value(u"Descricao"_s).toString();
        item.ValorUnitario = numero(o, u"ValorUnitario"_s);
        item.Quantidade = numero(o, u"Quantidade"_s);
        // The writer names the total "ValorServico"; other systems "ValorTotal".
        item.ValorTotal = numero(o, o.contains(u"ValorTotal"_s) ? u"ValorTotal"_s : u"ValorServico"_s);
        const Decimal base = numero(o, u"ValorBaseCalculo"_s);
        item.Aliquota = numero(o, u"Aliquota"_s);
        item.ValorISS = numero(o, u"ValorISS"_s);
        // The base is handed over apart from the item, so that a zero one can fall back to the
        // total.
        completarItem(item, base);
    }
}

void TNFSeRClass::lerDiscriminacaoTabulada(QString lista)
{
    // A doubled opening would hold the item mark twice, and its first half would be read as an
    // item described as "{".
    lista.replace(u"{[[Descricao={[[Descricao="_s, u"{[[Descricao="_s);
    const qsizetype corte = lista.indexOf(u"]]}]["_s);
    // Keeps the "]]}" that closes the last item and drops the second list that starts after it.
    if (corte >= 0)
        lista.truncate(corte + 3);

    // Each item is read inside its own text, so a tag one item lacks is never
    // taken from the item after it.
    const QString marca = u"[[Descricao="_s;
    qsizetype inicio = lista.indexOf(marca);
    while (inicio >= 0) {
        const qsizetype proximo = lista.indexOf(marca, inicio + marca.size());
        const QString texto = lista.mid(inicio, proximo < 0 ? -1 : proximo - inicio);
        qsizetype pos = 0;
        const auto tag = [&](const QString &nome) -> QString {
            // The search starts at `pos`, the end of the last value found, so tags have to be
            // asked for in the order the text holds them. A missing tag leaves `pos` where it was
            // and does not hide the ones after it.
            const qsizetype i = texto.indexOf(u'[' + nome + u'=', pos);
            if (i < 0)
                return {};
            // Skips the name with its "[" and "=": for "[Aliquota=5]" the value starts at 0 + 8 +
            // 2 = 10. It ends at the next "]", or at the end of the item's text.
            const qsizetype de = i + nome.size() + 2;
            qsizetype ate = texto.indexOf(u']', de);
            if (ate < 0)
                ate = texto.size();
            pos = ate;
            return texto.mid(de, ate - de);
        };
        const QString descricao = tag(u"Descricao"_s);
        // An item without a description ends the list; the items after it are not read.
        if (descricao.isEmpty())
            break;
        QString codigo = tag(u"ItemServico"_s);
        if (codigo.isEmpty())
            codigo = NFSe.Servico.ItemListaServico;
        TItemServicoCollectionItem &item = NFSe.Servico.ItemServico.New();
        item.Descricao = descricao;
        // Without a code of its own or the note's, the item has none: an
        // empty code normalised would name item 00.01 of the list.
        if (!codigo.trimmed().isEmpty())
            item.ItemListaServico = NormatizarItemListaServico(codigo);
        item.xItemListaServico = ObterDescricaoServico(item.ItemListaServico);
        // These calls follow the order of the tags in the text, and changing it would lose values.
        // Numbers are taken as written here, without the four-decimal rounding of the JSON form.
        item.Quantidade = LerNumeroIni(tag(u"Quantidade"_s));
        item.ValorUnitario = LerNumeroIni(tag(u"ValorUnitario"_s));
        item.ValorTotal = LerNumeroIni(tag(u"ValorServico"_s));
        const Decimal base = LerNumeroIni(tag(u"ValorBaseCalculo"_s));
        item.Aliquota = LerNumeroIni(tag(u"Aliquota"_s));
        item.ValorISS = LerNumeroIni(tag(u"ValorISS"_s));
        completarItem(item, base);
        inicio = proximo;
    }
}

void TNFSeRClass::LerNfseSubstituicao(const vx::dfe::TVIVoXmlNode *comp)
{
    const vx::dfe::TVIVoXmlNode *grupo = comp ? comp->Childrens().FindAnyNs(u"NfseSubstituicao"_s) : nullptr;
    const vx::dfe::TVIVoXmlNode *substituicao = grupo ? grupo->Childrens().FindAnyNs(u"SubstituicaoNfse"_s) : nullptr;
    const vx::dfe::TVIVoXmlNode *nova = substituicao ? substituicao->Childrens().FindAnyNs(u"NfseSubstituidora"_s) : nullptr;
    // A missing level or an empty number leaves the note and its status untouched.
    if (!nova || nova->Content().trimmed().isEmpty())
        return;
    NFSe.NfseSubstituidora = nova->Content().trimmed();
    NFSe.SituacaoNfse = TStatusNFSe::snSubstituido;
}

void TNFSeRClass::LerCampoLink()
{
    // Sources in order: a link the note already has, an address inside OutrasInformacoes, then one
    // built from the provider's settings.
    if (!NFSe.Link.isEmpty())
        return;
    const QString &info = NFSe.OutrasInformacoes;
    const QString minusculas = info.toLower();
    qsizetype i = minusculas.indexOf(u"http://"_s);
    if (i < 0)
        i = minusculas.indexOf(u"https://"_s);
    QString link;
    if (i >= 0) {
        // The address ends at the first blank or line break: a link never
        // carries the words of the next line with it.
        qsizetype j = i;
        while (j < info.size() && !info.at(j).isSpace())
            ++j;
        link = info.mid(i, j - i);
    } else {
        TLinkNFSeParam p;
        p.Ambiente = Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? 0 : 1;
        p.ProLinkURL = m_provedor.ConfigWebServices.Producao.LinkURL;
        p.HomLinkURL = m_provedor.ConfigWebServices.Homologacao.LinkURL;
        p.xMunicipio = m_provedor.ConfigGeral().xMunicipio;
        link = NFSe.LinkNFSe(&p);
    }
    NFSe.Link = link.trimmed();
}

// ---- Reading forms of the INI text --------------------------------------------------------

Decimal TNFSeRClass::LerNumeroIni(const QString &valor)
{
    QString s = valor.trimmed();
    s.replace(u',', u'.');
    // The last separator is the decimal one and those before it are dropped: "1.234,56" becomes
    // "1.234.56" and then "1234.56". A lone separator is therefore decimal too, and "1.234" reads
    // as 1.234, not as 1234.
    const qsizetype ultimo = s.lastIndexOf(u'.');
    if (ultimo >= 0) {
        QString antes = s.left(ultimo);
        antes.remove(u'.');
        s = antes + s.mid(ultimo);
    }
    return Decimal::parse(s).value_or(Decimal());
}

std::optional<QDateTime> TNFSeRClass::LerDataIni(const QString &valor)
{
    static const QRegularExpression fuso(u"(Z|[+-]\\d{2}:?\\d{2})$"_s);
    static const QRegularExpression forma(
        u"^(\\d{1,2})[/.\\-](\\d{1,2})[/.\\-](\\d{2,4})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"_s);
    QString s = valor.trimmed();
    // An offset is removed only from text that has a time or ends in "Z": in the bare date
    // "10-05-2024" the closing "-2024" has the form of an offset and would be lost.
    if (s.contains(u':') || s.endsWith(u'Z'))
        s.remove(fuso);
    const QRegularExpressionMatch m = forma.match(s.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A two-digit year belongs to this century: "24" gives 2024.
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        ano += 2000;
    // The text has the day first, while QDate takes year, month, day. A missing time reads as
    // midnight.
    const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The pattern checks only the form; a date such as 31/02/2024 or an hour of 25 is refused
    // here.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    // The clock time stays as written and counts as local time; a dropped offset does not shift
    // it.
    return QDateTime(d, t);
}

} // namespace vx::nfse
