/*
 * Turns tab-separated field tables into record layouts, writes fixed-width lines from named values
 * and splits such lines back into named texts. A table enters through registrar, which has parse
 * check it and keeps the result in one shared map; obter and doBanco hand out references into that
 * map, so registration has to come first. escrever walks the fields in order and leaves the
 * conversion, fill and cut of named values to formatarCampo. A table declared over another must go
 * through sobreBase before registrar, because parse does not accept the base row.
 */
#include "boleto/engine/RecordLayout.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDate>
#include <QMap>

#include <algorithm>

#include <cmath>

namespace vx::boleto {

namespace {

Formato formatoDe(const QString &texto, const QString &onde)
{
    if (texto == u"N")
        return Formato::N;
    if (texto == u"A")
        return Formato::A;
    if (texto == u"D6")
        return Formato::D6;
    if (texto == u"D8")
        return Formato::D8;
    if (texto == u"V")
        return Formato::V;
    throw Error(QStringLiteral("Formato de campo desconhecido \"%1\" em %2.").arg(texto, onde));
}

Preenchimento preenchimentoDe(const QString &texto, const QString &onde)
{
    // An empty or absent column leaves the choice to formatarCampo: zeros on the left for numbers,
    // dates and amounts, blanks on the right for texts.
    if (texto.isEmpty())
        return Preenchimento::Padrao;
    if (texto == u"zeros")
        return Preenchimento::ZerosAEsquerda;
    if (texto == u"brancos")
        return Preenchimento::BrancosADireita;
    if (texto == u"brancos-esquerda")
        return Preenchimento::BrancosAEsquerda;
    if (texto == u"zeros-direita")
        return Preenchimento::ZerosADireita;
    throw Error(QStringLiteral("Preenchimento desconhecido \"%1\" em %2.").arg(texto, onde));
}

QString textoDe(const QVariant &valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>().toInvariantString(2);
    return valor.toString();
}

// Cents of an amount, halves to the even cent.
qint64 centavos(const QVariant &valor)
{
    // Rounded to two decimals first, so that the division of the scaled integer drops nothing.
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>().roundedHalfEven(2).raw() / (Currency::Scale / 100);
    const double v = valor.toDouble() * 100.0;
    // Converting a NaN, an infinity or a value beyond 64 bits to an integer is undefined in C++;
    // this bound stays well below that limit of about 9.2e18.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e17)
        throw Error(QStringLiteral("Valor inválido para um campo de valor: %1.").arg(valor.toString()));
    return qint64(std::nearbyint(v)); // the default rounding mode sends halves to even
}

} // namespace

QString CampoDeRegistro::nome() const
{
    // Constants and unnamed fillers have no source to go by, so a filler starting at 9 is
    // "pos-009". Contiguous fields keep these names unique within a table.
    if (fonte.isEmpty() || constante())
        return QStringLiteral("pos-%1").arg(inicio, 3, 10, QLatin1Char('0'));
    return fonte;
}

QString formatarCampo(const CampoDeRegistro &campo, const QVariant &valor, const QString &titulo,
                      const QString &registro)
{
    const int w = campo.largura;
    auto transborda = [&](const QString &texto) {
        return Error(QStringLiteral("O campo \"%1\" (posições %2 a %3 do registro %4) %5 não cabe em %6 "
                                    "posições: \"%7\". Nenhum arquivo foi gravado.")
                         .arg(campo.nome())
                         .arg(campo.inicio)
                         .arg(campo.fim())
                         .arg(registro, titulo)
                         .arg(w)
                         .arg(texto));
    };
    QString texto;
    // A copy, because dates and amounts switch it to N once they are digits and then share the
    // fill and overflow rules of plain numbers.
    Formato formato = campo.formato;
    switch (formato) {
    case Formato::D6:
    case Formato::D8: {
        const QDate data = valor.toDate();
        const int n = formato == Formato::D6 ? 6 : 8;
        texto = data.isValid() ? data.toString(formato == Formato::D6 ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"))
                               : QString(n, u'0');
        formato = Formato::N;
        break;
    }
    case Formato::V: {
        const qint64 c = centavos(valor);
        if (c < 0)
            throw Error(QStringLiteral("O campo \"%1\" do registro %2 %3 não aceita valor negativo.")
                            .arg(campo.nome(), registro, titulo));
        // 1234.56 is now 123456, and a width of 13 makes it 0000000123456 below.
        texto = QString::number(c);
        formato = Formato::N;
        break;
    }
    default:
        texto = textoDe(valor);
    }
    Preenchimento p = campo.preenchimento;
    if (p == Preenchimento::Padrao)
        p = formato == Formato::N ? Preenchimento::ZerosAEsquerda : Preenchimento::BrancosADireita;
    // Text loses its end without notice, but dropping digits changes a number, so a field treated
    // as N needs corta for that. With it, 12345 in three positions becomes 123.
    if (texto.size() > w) {
        if (formato == Formato::N && !campo.corta)
            throw transborda(texto);
        texto.truncate(w);
    }
    switch (p) {
    case Preenchimento::ZerosAEsquerda:
        return texto.rightJustified(w, u'0');
    case Preenchimento::BrancosAEsquerda:
        return texto.rightJustified(w, u' ');
    case Preenchimento::ZerosADireita:
        return texto.leftJustified(w, u'0');
    default:
        return texto.leftJustified(w, u' ');
    }
}

// The fill, cut and source columns may be absent. A row that does not fit throws, so a layout
// returned from here has contiguous fields that add up to its length, which escrever and ler rely
// on.
RecordLayout RecordLayout::parse(const QString &nome, const QString &texto, int comprimento)
{
    RecordLayout r;
    r.m_nome = nome;
    r.m_comprimento = comprimento;
    int esperado = 1;
    int numeroDaLinha = 0;
    for (const QString &bruta : texto.split(u'\n')) {
        ++numeroDaLinha;
        QString linha = bruta;
        // Only the carriage return goes: blanks at the end of a row may belong to a constant.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#'))
            continue;
        const QString onde = QStringLiteral("%1, linha %2").arg(nome).arg(numeroDaLinha);
        const QStringList c = linha.split(u'\t');
        if (c.size() < 3)
            throw Error(QStringLiteral("Campo incompleto em %1.").arg(onde));
        CampoDeRegistro campo;
        const QStringList pos = c[0].split(u'-');
        bool ok1 = false, ok2 = false, ok3 = false;
        campo.inicio = pos.value(0).toInt(&ok1);
        // Takes the last part, so a single position may stand alone: "9" is both start and end,
        // with width 1, while "9-13" needs width 5.
        const int fim = pos.value(pos.size() - 1).toInt(&ok2);
        campo.largura = c[1].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3 || campo.largura <= 0 || fim - campo.inicio + 1 != campo.largura)
            throw Error(QStringLiteral("Posições e largura não conferem em %1.").arg(onde));
        // esperado is one past the previous field, which catches gaps and overlaps alike: after
        // 1-3 the next row must start at 4.
        if (campo.inicio != esperado)
            throw Error(QStringLiteral("O campo de %1 começa em %2, mas devia começar em %3.")
                            .arg(onde)
                            .arg(campo.inicio)
                            .arg(esperado));
        campo.formato = formatoDe(c[2], onde);
        campo.preenchimento = preenchimentoDe(c.value(3), onde);
        campo.corta = c.value(4) == u"corta";
        if (!c.value(4).isEmpty() && !campo.corta)
            throw Error(QStringLiteral("Regra de corte desconhecida \"%1\" em %2.").arg(c.value(4), onde));
        campo.fonte = c.value(5);
        // The equals sign is not written, hence the 1 less. escrever appends constants without
        // padding, so another length would shift the fields that follow.
        if (campo.constante() && campo.fonte.size() - 1 != campo.largura)
            throw Error(QStringLiteral("A constante de %1 não tem a largura do campo.").arg(onde));
        esperado = fim + 1;
        r.m_campos.append(campo);
    }
    if (esperado - 1 != comprimento)
        throw Error(QStringLiteral("Os campos de %1 somam %2 posições, e o registro tem %3.")
                        .arg(nome)
                        .arg(esperado - 1)
                        .arg(comprimento));
    return r;
}

bool RecordLayout::temCampo(const QString &fonte) const
{
    for (const CampoDeRegistro &c : m_campos)
        if (c.fonte == fonte)
            return true;
    return false;
}

// Values the table does not name are ignored, so one set can serve several records; a named value
// that is missing stops the run instead of leaving a blank field.
QString RecordLayout::escrever(const Valores &valores, const QString &titulo) const
{
    QString linha;
    linha.reserve(m_comprimento);
    for (const CampoDeRegistro &c : m_campos) {
        if (c.constante()) {
            linha += c.fonte.mid(1);
            continue;
        }
        if (c.fonte.isEmpty()) {
            // Fillers follow the format alone; their fill column is not consulted.
            linha += QString(c.largura, c.formato == Formato::A ? u' ' : u'0');
            continue;
        }
        const auto it = valores.constFind(c.fonte);
        if (it == valores.constEnd())
            throw Error(QStringLiteral("O registro %1 não recebeu o valor \"%2\".").arg(m_nome, c.fonte));
        linha += formatarCampo(c, it.value(), titulo, m_nome);
    }
    if (linha.size() != m_comprimento)
        throw Error(QStringLiteral("O registro %1 %2 saiu com %3 posições em vez de %4.")
                        .arg(m_nome, titulo)
                        .arg(linha.size())
                        .arg(m_comprimento));
    return linha;
}

// If two fields share a source, the later one's text replaces the earlier one's. A line that is
// too short gives short or empty texts, not an error.
QHash<QString, QString> RecordLayout::ler(const QString &linha) const
{
    QHash<QString, QString> campos;
    for (const CampoDeRegistro &c : m_campos)
        campos.insert(c.nome(), linha.mid(c.inicio - 1, c.largura));
    return campos;
}

namespace Layouts {

namespace {
QMap<QString, RecordLayout> &tabela()
{
    static QMap<QString, RecordLayout> t;
    return t;
}
} // namespace

void registrar(const QString &nome, const QString &texto, int comprimento)
{
    // "<bank>-240-<record>" or "<bank>-400-<record>": the layout gives the
    // length; "<bank>-barras-campolivre" is the barcode's 25-digit free field.
    const QString layout = nome.section(u'-', 1, 1);
    // The second hyphen-separated part decides, so a bank prefix cannot contain a hyphen. A part
    // that is no number becomes 0 and is refused below.
    const int doLeiaute = layout == u"barras" ? 25 : layout.toInt();
    if (doLeiaute != 240 && doLeiaute != 400 && doLeiaute != 25)
        throw Error(QStringLiteral("Nome de tabela de registro sem leiaute 240, 400 ou barras: %1.").arg(nome));
    if (comprimento <= 0)
        comprimento = doLeiaute;
    // parse runs before the insert, so a table that fails leaves the map as it was. A name
    // registered again takes the later table.
    tabela().insert(nome, RecordLayout::parse(nome, texto, comprimento));
}

namespace {
struct LinhaDeCampo
{
    int inicio = 0;
    int fim = 0;
    QString texto;
};

bool ehCampo(const QString &linha)
{
    return !linha.trimmed().isEmpty() && !linha.startsWith(u'#') && !linha.startsWith(QLatin1String("base\t"));
}

LinhaDeCampo linhaDeCampo(QString linha)
{
    if (linha.endsWith(u'\r'))
        linha.chop(1);
    const QString pos = linha.section(u'\t', 0, 0);
    // Unreadable positions become 0 here without complaint; the row's text is kept whole for parse
    // to judge.
    return {pos.section(u'-', 0, 0).toInt(), pos.section(u'-', -1).toInt(), linha};
}
} // namespace

QString baseDe(const QString &texto)
{
    for (const QString &linha : texto.split(u'\n')) {
        if (linha.startsWith(QLatin1String("base\t")))
            return linha.section(u'\t', 1, 1).trimmed();
        if (ehCampo(linha))
            break;
    }
    return {};
}

// The result is text without a base row, still to be parsed: gaps and overlaps among the new
// fields themselves only show up there.
QString sobreBase(const QString &nome, const QString &texto, const QString &textoDaBase)
{
    QList<LinhaDeCampo> campos;
    for (const QString &linha : textoDaBase.split(u'\n'))
        if (ehCampo(linha))
            campos.append(linhaDeCampo(linha));
    QList<LinhaDeCampo> novos;
    for (const QString &linha : texto.split(u'\n'))
        if (ehCampo(linha))
            novos.append(linhaDeCampo(linha));
    // A base field the new ones touch goes; together they must cover it whole.
    for (qsizetype i = campos.size() - 1; i >= 0; --i) {
        // Copied because the entry may be removed below; going from the end keeps a removal from
        // shifting the entries still to be visited.
        const LinhaDeCampo b = campos[i];
        int coberto = 0;
        bool tocado = false;
        for (const LinhaDeCampo &n : std::as_const(novos)) {
            if (n.fim < b.inicio || n.inicio > b.fim)
                continue;
            tocado = true;
            // Adds the positions both share. For base 10-19, new fields 10-14 and 15-19 give 5 + 5
            // = 10 and replace it; 8-22 alone gives 19 - 10 + 1 = 10 and does too; 10-14 alone
            // gives 5 and is refused.
            coberto += std::min(n.fim, b.fim) - std::max(n.inicio, b.inicio) + 1;
        }
        if (!tocado)
            continue;
        if (coberto != b.fim - b.inicio + 1)
            throw Error(QStringLiteral("Os campos de %1 cobrem só parte do campo %2-%3 da tabela de base.")
                            .arg(nome)
                            .arg(b.inicio)
                            .arg(b.fim));
        campos.removeAt(i);
    }
    campos.append(novos);
    std::stable_sort(campos.begin(), campos.end(),
                     [](const LinhaDeCampo &a, const LinhaDeCampo &b) { return a.inicio < b.inicio; });
    // parse skips this heading but counts it, so row numbers in its messages refer to the merged
    // text.
    QString r = QStringLiteral("# %1 over its base\n").arg(nome);
    for (const LinhaDeCampo &c : std::as_const(campos))
        r += c.texto + u'\n';
    return r;
}

bool existe(const QString &nome)
{
    return tabela().contains(nome);
}

QStringList nomes()
{
    return tabela().keys();
}

// For "athena,bradesco", "240" and "p" the order is athena-240-p, bradesco-240-p, default-240-p.
// If none exists, the error names the default table, not the bank's.
const RecordLayout &doBanco(const QString &registros, const QString &layout, const QString &registro)
{
    // A bank run on another's model names its own tables first, then the model's.
    for (const QString &prefixo : registros.split(u',', Qt::SkipEmptyParts)) {
        const QString proprio = prefixo + u'-' + layout + u'-' + registro;
        if (existe(proprio))
            return obter(proprio);
    }
    return obter(QStringLiteral("default-") + layout + u'-' + registro);
}

const RecordLayout &obter(const QString &nome)
{
    const auto it = tabela().constFind(nome);
    if (it == tabela().constEnd())
        throw Error(QStringLiteral("Tabela de registro não encontrada: %1.").arg(nome));
    return it.value();
}

} // namespace Layouts

} // namespace vx::boleto
