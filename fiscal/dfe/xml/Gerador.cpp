/*
 * Builds XML by appending text, and fills a pipe-separated TXT form beside it when
 * LayoutArquivoTXT is set. wGrupo opens a group, or closes it when the name starts with a slash,
 * and moves the indent level and the path that alerts print. wCampo formats and checks a value,
 * then writes its tag; the CNPJ and CPF methods pick tag and padding and go through it. A bad
 * value adds to ListaDeAlertas and writing goes on. On the TXT side a level must be set before its
 * fields, and gtAjustarRegistros comes last.
 */
#include "fiscal/dfe/xml/Gerador.h"

#include "core/util/TextFold.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/xml/XmlWriter.h"

#include <QFile>
#include <QRegularExpression>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Items match as beginnings, so "det" also covers "detPag". Empty parts are skipped because an
// empty item would match every name.
bool matchesList(const QString &list, const QString &text)
{
    for (const QString &item : list.split(u'|', Qt::SkipEmptyParts))
        if (text.startsWith(item))
            return true;
    return false;
}

} // namespace

// Going character by character keeps the ampersands written here from being escaped again. Text
// that already holds entities is escaped a second time.
QString EscaparTextoXml(const QString &texto)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'&': s += u"&amp;"_s; break;
        case u'<': s += u"&lt;"_s; break;
        case u'>': s += u"&gt;"_s; break;
        case u'"': s += u"&quot;"_s; break;
        case u'\'': s += u"&#39;"_s; break;
        default: s += c; break;
        }
    }
    return s;
}

// Works in one pass, so the result of one entity is not read as the start of another: an escaped
// ampersand followed by "lt;" does not become a less-than sign. An unknown entity stays as
// written.
QString DecodificarEntidadesXml(const QString &texto)
{
    static const struct
    {
        const char16_t *name;
        const char16_t *text;
    } named[] = {{u"nbsp", u" "},   {u"amp", u"&"},    {u"lt", u"<"},     {u"gt", u">"},     {u"quot", u"\""},
                 {u"#39", u"'"},    {u"cent", u"¢"},   {u"pound", u"£"},  {u"yen", u"¥"},    {u"euro", u"€"},
                 {u"copy", u"©"},   {u"reg", u"®"},    {u"Agrave", u"À"}, {u"Aacute", u"Á"}, {u"Acirc", u"Â"},
                 {u"Atilde", u"Ã"}, {u"Auml", u"Ä"},   {u"agrave", u"à"}, {u"aacute", u"á"}, {u"acirc", u"â"},
                 {u"atilde", u"ã"}, {u"auml", u"ä"},   {u"Egrave", u"È"}, {u"Eacute", u"É"}, {u"Ecirc", u"Ê"},
                 {u"Euml", u"Ë"},   {u"egrave", u"è"}, {u"eacute", u"é"}, {u"ecirc", u"ê"},  {u"euml", u"ë"},
                 {u"Igrave", u"Ì"}, {u"Iacute", u"Í"}, {u"Icirc", u"Î"},  {u"Iuml", u"Ï"},   {u"igrave", u"ì"},
                 {u"iacute", u"í"}, {u"icirc", u"î"},  {u"iuml", u"ï"},   {u"Ograve", u"Ò"}, {u"Oacute", u"Ó"},
                 {u"Ocirc", u"Ô"},  {u"Otilde", u"Õ"}, {u"Ouml", u"Ö"},   {u"ograve", u"ò"}, {u"oacute", u"ó"},
                 {u"ocirc", u"ô"},  {u"otilde", u"õ"}, {u"ouml", u"ö"},   {u"Ugrave", u"Ù"}, {u"Uacute", u"Ú"},
                 {u"Ucirc", u"Û"},  {u"Uuml", u"Ü"},   {u"ugrave", u"ù"}, {u"uacute", u"ú"}, {u"ucirc", u"û"},
                 {u"uuml", u"ü"},   {u"Ccedil", u"Ç"}, {u"ccedil", u"ç"}};
    QString out;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] == u'&') {
            const qsizetype semi = texto.indexOf(u';', i + 1);
            // Limits a name to nine characters, so a lone ampersand is not paired with a semicolon
            // far ahead.
            if (semi > i && semi - i <= 10) {
                const QString name = texto.mid(i + 1, semi - i - 1);
                bool done = false;
                for (const auto &n : named) {
                    if (name == QStringView(n.name)) {
                        out += QString::fromUtf16(n.text);
                        done = true;
                        break;
                    }
                }
                if (!done && name.startsWith(u'#')) {
                    bool ok = false;
                    // "#231" and "#xE7" both give "ç". Zero and values above 10FFFF are left as
                    // text.
                    const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                   : name.mid(1).toUInt(&ok, 10);
                    if (ok && code > 0 && code <= 0x10FFFF) {
                        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                        done = true;
                    }
                }
                if (done) {
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += texto[i++];
    }
    return out;
}

QString TGerador::indent() const
{
    // The level can drop below zero when more groups are closed than opened; it then counts as no
    // indent.
    return QString(qMax(0, Opcoes.FNivelIdentacao) * Opcoes.TamanhoIdentacao, u' ');
}

QString TGerador::tratar(const QString &text) const
{
    QString s = Opcoes.RetirarAcentos ? FoldAccentsLatin1(text) : text;
    s = EscaparTextoXml(s);
    // Repeated because one replacement only halves a run: four spaces become two, then one.
    if (Opcoes.RetirarEspacos)
        while (s.contains(u"  "))
            s.replace(u"  "_s, u" "_s);
    // The pair goes first; otherwise its two characters would count as two line breaks.
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\r', u'\n');
    // QuebraLinha goes in after escaping, so its own characters reach the XML unchanged. If it is
    // empty, the lines are joined.
    if (Opcoes.QuebraLinha != u"\n")
        s.replace(u"\n"_s, Opcoes.QuebraLinha);
    return s.trimmed();
}

void TGerador::wGrupo(const QString &tag, const QString &id, bool identar)
{
    const QString g = tag.startsWith(u'/') ? u"/"_s + Prefixo + tag.mid(1) : Prefixo + tag;
    // Sets IDNivel first, since gtCampo below fills only the lines of that level.
    gtNivel(id);
    static const QRegularExpression attr(u"=\\s?\""_s);
    // An attribute inside the name also feeds the TXT: from infNFe Id="NFe35", the blank at 6, the
    // equals sign at 9 and the quotes at 10 and 16 give the field Id with NFe35. Only the first
    // attribute is taken.
    if (attr.match(g).hasMatch()) {
        const qsizetype blank = g.indexOf(u' ');
        const qsizetype eq = g.indexOf(u'=');
        const qsizetype q1 = g.indexOf(u'"');
        const qsizetype q2 = g.indexOf(u'"', q1 + 1);
        if (blank >= 0 && eq > blank && q2 > q1)
            gtCampo(g.mid(blank + 1, eq - blank - 1).trimmed(), g.mid(q1 + 1, q2 - q1 - 1));
    }
    if (!matchesList(FIgnorarTagNivel, g)) {
        if (!g.startsWith(u'/')) {
            m_tagNivel += u'<' + g + u'>';
        } else if (g.mid(1).startsWith(u"det")) {
            // The opening name may carry an attribute, as in det nItem="1", which the closing one
            // lacks, so an exact search would miss it. The path is cut at the first "<det", which
            // also drops the groups inside.
            const qsizetype at = m_tagNivel.indexOf(u"<det");
            if (at >= 0)
                m_tagNivel.truncate(at);
        } else {
            const QString open = u'<' + g.mid(1) + u'>';
            const qsizetype at = m_tagNivel.indexOf(open);
            if (at >= 0)
                m_tagNivel.remove(at, open.size());
        }
    }
    // A closing tag steps back before it is written and an opening one steps forward after, so
    // both line up and their content sits one level deeper.
    if (identar && g.startsWith(u'/'))
        --Opcoes.FNivelIdentacao;
    // A listed opening name takes one step back here and, with identar set, regains it below, so
    // its content stays at the level held before. A closing name matches only an item written with
    // the slash.
    if (matchesList(FIgnorarTagIdentacao, g))
        --Opcoes.FNivelIdentacao;
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += indent() + u'<' + g + u">\r\n"_s;
    else
        ArquivoFormatoXML += u'<' + g + u'>';
    if (identar && !g.startsWith(u'/'))
        ++Opcoes.FNivelIdentacao;
}

void TGerador::wAlerta(const QString &id, const QString &tag, const QString &descricao, const QString &alerta)
{
    // Lets wCampo call this with an empty message when the field has nothing to report.
    if (alerta.trimmed().isEmpty())
        return;
    QString line = Opcoes.FormatoAlerta;
    line.replace(u"%TAGNIVEL%"_s, m_tagNivel);
    line.replace(u"%TAG%"_s, tag);
    line.replace(u"%ID%"_s, id);
    line.replace(u"%MSG%"_s, alerta);
    line.replace(u"%DESCRICAO%"_s, descricao.trimmed());
    ListaDeAlertas.append(line);
}

// With ocorrencias 1 the field is required and an empty value still gets a tag; with 0 an empty
// value leaves no tag; a negative number skips the field altogether.
void TGerador::wCampo(TVIVoTipoCampo tipo, const QString &id, const QString &tagIn, int min, int max, int ocorrencias,
                      const QVariant &valor, const QString &descricao, bool parseTextoXml, const QString &atributo)
{
    if (ocorrencias < 0)
        return;
    const QString tag = Prefixo + tagIn.trimmed();
    ValorCampo v = FormatarValorCampo(tipo, valor, min, max, ocorrencias, Opcoes.DecimalChar, Opcoes.SuprimirDecimais);
    // False is a value too, so a boolean written as text does not count as missing.
    if (tipo == TVIVoTipoCampo::tcBoolStr)
        v.empty = false;
    if (v.espInvalido)
        wAlerta(id.trimmed(), tag, descricao, u"Conteúdo inválido"_s);
    QString message;
    // A minimum of 0 lets a required field be empty without an alert. The limits compared are the
    // ones returned in v, not the arguments.
    if (ocorrencias == 1 && v.empty && v.min > 0)
        message = u"Nenhum valor informado"_s;
    else if (v.text.size() < v.min && !v.text.isEmpty())
        message = u"Tamanho menor que o mínimo permitido"_s;
    if (v.text.size() > v.max)
        message = u"Tamanho maior que o máximo permitido"_s;
    if (!message.isEmpty() && !message.contains(u"Nenhum valor informado") && !v.empty)
        message += u" ["_s + VariantToText(valor) + u']';
    wAlerta(id.trimmed(), tag, descricao, message);
    // Stops fields only; wGrupo still writes its tags in this mode.
    if (Opcoes.SomenteValidar)
        return;
    // Called for an empty value too, to use up the placeholder; otherwise a later record of the
    // same level could fill it.
    gtCampo(tag, v.empty ? QString() : v.text);
    const QString a = atributo.trimmed().isEmpty() ? QString() : u' ' + atributo.trimmed();
    const QString pre = Opcoes.IdentarXML ? indent() : QString();
    const QString post = Opcoes.IdentarXML ? u"\r\n"_s : QString();
    if (ocorrencias == 1 && v.empty) {
        ArquivoFormatoXML += pre + (Opcoes.TagVaziaNoFormatoResumido ? u'<' + tag + a + u"/>"_s
                                                                      : u'<' + tag + a + u"></"_s + tag + u'>') +
                             post;
    } else if (ocorrencias == 1 || !v.empty) {
        // With parseTextoXml false the text goes in unescaped, so the caller must pass content
        // that is already valid XML.
        const QString content = parseTextoXml ? tratar(v.text) : v.text;
        ArquivoFormatoXML += pre + u'<' + tag + a + u'>' + content + u"</"_s + tag + u'>' + post;
    }
}

void TGerador::wCampoCNPJCPF(const QString &id1, const QString &id2, const QString &cnpjcpf, bool obrigatorio,
                             bool preencheZeros)
{
    QString d = TextFold::digitsOnly(cnpjcpf.trimmed());
    qsizetype n = d.size();
    // The digit count picks the document: 10 digits are padded to 11 and written as CPF, 12 are
    // padded to 14 and written as CNPJ. No digits at all goes to the CNPJ side, where a required
    // one becomes fourteen zeros and an optional one stays empty.
    if (n >= 1 && n <= 11) {
        if (preencheZeros && n != 11) {
            d = d.rightJustified(11, u'0');
            n = 11;
        }
        wCampo(TVIVoTipoCampo::tcStr, id2, u"CPF"_s, 0, 11, obrigatorio ? 1 : 0, d);
        if (!ValidarDocumento(TipoDocumento::CPF, d).isEmpty())
            wAlerta(id2, u"CPF"_s, u"CPF"_s, u"Conteúdo inválido"_s);
    } else {
        if (preencheZeros && (obrigatorio || n > 0) && n != 14) {
            d = d.rightJustified(14, u'0');
            n = 14;
        }
        wCampo(TVIVoTipoCampo::tcStr, id1, u"CNPJ"_s, 0, 14, obrigatorio ? 1 : 0, d);
        if (n > 0 && !ValidarDocumento(TipoDocumento::CNPJ, d).isEmpty())
            wAlerta(id1, u"CNPJ"_s, u"CNPJ"_s, u"Conteúdo inválido"_s);
    }
    // With padding on, n is 0, 11 or 14 by now, so this speaks for counts left as typed, such as 9
    // or 13.
    if (n != 0 && n != 11 && n != 14)
        wAlerta(id1 + u'-' + id2, u"CNPJ-CPF"_s, u"CNPJ/CPF"_s, u"Conteúdo inválido"_s);
}

void TGerador::wCampoCNPJ(const QString &id, const QString &cnpj, int cPais, bool obrigatorio)
{
    // For another country code the number passed is ignored and an empty tag is written, with a
    // minimum of 0 because no value is expected.
    if (cPais != 1058) {
        wCampo(TVIVoTipoCampo::tcStr, id, u"CNPJ"_s, 0, 0, 1, QString());
        return;
    }
    const QString d = TextFold::digitsOnly(cnpj.trimmed());
    wCampo(TVIVoTipoCampo::tcEsp, id, u"CNPJ"_s, 14, 14, obrigatorio ? 1 : 0, d, u"CNPJ(MF)"_s);
    if (!ValidarDocumento(TipoDocumento::CNPJ, d).isEmpty())
        wAlerta(id, u"CNPJ"_s, u"CNPJ(MF)"_s, u"Conteúdo inválido"_s);
}

// Follows the same path as wCampoCNPJ with eleven digits. Unlike wCampoCNPJCPF, neither restores
// lost leading zeros.
void TGerador::wCampoCPF(const QString &id, const QString &cpf, int cPais, bool obrigatorio)
{
    if (cPais != 1058) {
        wCampo(TVIVoTipoCampo::tcStr, id, u"CPF"_s, 0, 0, 1, QString());
        return;
    }
    const QString d = TextFold::digitsOnly(cpf.trimmed());
    wCampo(TVIVoTipoCampo::tcEsp, id, u"CPF"_s, 11, 11, obrigatorio ? 1 : 0, d, u"CPF"_s);
    if (!ValidarDocumento(TipoDocumento::CPF, d).isEmpty())
        wAlerta(id, u"CPF"_s, u"CPF"_s, u"Conteúdo inválido"_s);
}

bool TGerador::SalvarArquivo(const QString &caminhoArquivo, TpcnFormatoGravacao formato)
{
    QFile f(caminhoArquivo);
    // Opening empties an existing file; a failure to open raises instead of returning false.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVIVoException(u"Erro ao salvar."_s, f.errorString());
    const QString text = (formato == TpcnFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT) + u"\r\n"_s;
    f.write(text.toUtf8());
    return true;
}

// Copies the layout lines marked with this level to the end of the TXT, so a group entered twice
// gets two sets of records.
void TGerador::gtNivel(const QString &id)
{
    IDNivel = id.toUpper();
    if (LayoutArquivoTXT.isEmpty() || IDNivel.isEmpty())
        return;
    const QString marker = u'<' + IDNivel + u'>';
    for (const QString &line : LayoutArquivoTXT)
        if (line.toUpper().contains(marker))
            ArquivoFormatoTXT += line + u'\r';
}

// Puts a value in place of its placeholder: in "<B01>B|CUF¨|CNF¨", the field cUF with 35 gives
// "<B01>B|35|CNF¨". The layout must write field names in capitals, since this search respects
// case. Records already filled have no placeholder left and keep their values.
void TGerador::gtCampo(const QString &tag, const QString &conteudo)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QString marker = u'<' + IDNivel + u'>';
    const QString placeholder = u'|' + tag.toUpper() + u"¨"_s;
    QStringList lines = ArquivoFormatoTXT.split(u'\r');
    for (QString &line : lines) {
        if (!line.toUpper().contains(marker))
            continue;
        const qsizetype at = line.indexOf(placeholder);
        if (at >= 0)
            line.replace(at, placeholder.size(), u'|' + conteudo);
    }
    ArquivoFormatoTXT = lines.join(u'\r');
}

// Turns the filled lines into final records. It removes the level marks that gtCampo searches for,
// so fields written later would not reach these lines.
void TGerador::gtAjustarRegistros(const QString &id)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    QStringList out;
    for (QString line : ArquivoFormatoTXT.split(u'\r', Qt::SkipEmptyParts)) {
        // A line still equal to its layout received no field and is dropped.
        if (LayoutArquivoTXT.contains(line))
            continue;
        line.replace(u"^ID^"_s, id);
        static const QRegularExpression leftover(u"\\|[^|¨]*¨"_s);
        // A placeholder nobody filled becomes an empty field; its bar stays so that later fields
        // keep their position.
        line.replace(leftover, u"|"_s);
        const qsizetype gt = line.indexOf(u'>');
        if (line.startsWith(u'<') && gt > 0)
            line.remove(0, gt + 1);
        const qsizetype bar = line.indexOf(u'|');
        QString name = bar < 0 ? line : line.left(bar);
        // A record name ending in a letter gets that letter in lower case: "C02A" becomes "C02a".
        if (!name.isEmpty() && !name.back().isDigit() && name != u"NOTA FISCAL") {
            name.back() = name.back().toLower();
            line = name + (bar < 0 ? QString() : line.mid(bar));
        }
        out << line;
    }
    ArquivoFormatoTXT = out.join(u"\r"_s);
}

} // namespace vx::dfe
