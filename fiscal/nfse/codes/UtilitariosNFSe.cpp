#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include "core/util/VendrixHome.h"

#include <QFile>
#include <algorithm>
#include <QStringDecoder>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// UTF-8 or UTF-16 when a byte-order mark says so, else the Windows code page
// the table files of shops are written in.
QString decodificar(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16);
        return QString(d(bytes));
    }
    QStringDecoder d("windows-1252");
    return QString(d(bytes));
}

bool separadorDeCodigo(QChar c) { return c.isSpace() || c == u';' || c == u'-' || c == u'|' || c == u'='; }

QString somenteDigitos(QStringView s)
{
    QString out;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

bool ehTodoDigitos(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool fimDeNome(const QString &xml, qsizetype pos)
{
    if (pos >= xml.size())
        return false;
    const QChar c = xml.at(pos);
    return c.isSpace() || c == u'>' || c == u'/';
}

// The position of "<name" where name is the whole element name; -1 when absent.
qsizetype abertura(const QString &xml, const QString &nome)
{
    const QString alvo = u"<"_s + nome;
    for (qsizetype p = xml.indexOf(alvo); p >= 0; p = xml.indexOf(alvo, p + 1))
        if (fimDeNome(xml, p + alvo.size()))
            return p;
    return -1;
}

// The prefixed name ("ns2:Numero") of the first element "<prefix:tag".
QString nomePrefixado(const QString &xml, const QString &tag)
{
    const QString alvo = u":"_s + tag;
    for (qsizetype p = xml.indexOf(alvo); p > 0; p = xml.indexOf(alvo, p + 1)) {
        if (!fimDeNome(xml, p + alvo.size()))
            continue;
        qsizetype inicio = p;
        while (inicio > 0 && xml.at(inicio - 1) != u'<' && !xml.at(inicio - 1).isSpace() && xml.at(inicio - 1) != u'>'
               && xml.at(inicio - 1) != u'/')
            --inicio;
        if (inicio > 0 && inicio < p && xml.at(inicio - 1) == u'<')
            return xml.mid(inicio, p - inicio) + alvo;
    }
    return {};
}

} // namespace

QString ObterDescricaoServicoTabServicos(const QString &codigo)
{
    return ObterDescricaoServicoTabServicos(codigo, VendrixHome::file(u"TabServicos.txt"_s));
}

QString ObterDescricaoServicoTabServicos(const QString &codigo, const QString &arquivo)
{
    if (codigo.isEmpty())
        return {};
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = decodificar(f.readAll());
    // The readers pass the service-list item reduced to its digits, so a file
    // that writes "1.01" still describes "101".
    const bool digitos = ehTodoDigitos(codigo);
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        linha = linha.trimmed();
        qsizetype fim = 0;
        while (fim < linha.size() && !separadorDeCodigo(linha.at(fim)))
            ++fim;
        const QStringView campo = linha.left(fim);
        if (campo != codigo && !(digitos && somenteDigitos(campo) == codigo))
            continue;
        QStringView resto = linha.mid(fim);
        while (!resto.isEmpty() && (separadorDeCodigo(resto.front()) || resto.front().category() == QChar::Other_Control))
            resto = resto.mid(1);
        const QString descricao = resto.trimmed().toString();
        if (!descricao.isEmpty())
            return descricao;
    }
    return {};
}

QString MontarChaveNFSe(int codigoUF, const QString &cpfCnpj, int modelo, const QDateTime &data, qint64 numero)
{
    const auto campo = [](qint64 n, int largura) {
        return QString::number(n).trimmed().rightJustified(largura, u'0').left(largura);
    };
    const QString aamm = data.isValid() ? data.toString(u"yyMM"_s) : u"0000"_s;
    return campo(codigoUF, 2) + aamm + cpfCnpj + campo(modelo, 2) + campo(numero, 15);
}

QString ExtrairConteudoTag(const QString &xml, const QString &tag, bool comTags, bool tentarPrefixo)
{
    if (tag.isEmpty())
        return {};
    QString nome = tag;
    qsizetype inicio = abertura(xml, nome);
    if (inicio < 0 && tentarPrefixo) {
        nome = nomePrefixado(xml, tag);
        if (nome.isEmpty())
            return {};
        inicio = abertura(xml, nome);
    }
    if (inicio < 0)
        return {};
    const qsizetype fimAbertura = xml.indexOf(u'>', inicio);
    if (fimAbertura < 0)
        return {};
    if (xml.at(fimAbertura - 1) == u'/') // <tag/>: present and empty
        return comTags ? xml.mid(inicio, fimAbertura - inicio + 1) : QString();
    const QString fechamento = u"</"_s + nome;
    qsizetype fim = xml.indexOf(fechamento, fimAbertura);
    while (fim >= 0) {
        qsizetype p = fim + fechamento.size();
        while (p < xml.size() && xml.at(p).isSpace())
            ++p;
        if (p < xml.size() && xml.at(p) == u'>')
            return comTags ? xml.mid(inicio, p - inicio + 1) : xml.mid(fimAbertura + 1, fim - fimAbertura - 1);
        fim = xml.indexOf(fechamento, fim + 1);
    }
    return {}; // not closed
}

} // namespace vx::nfse
