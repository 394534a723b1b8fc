/*
 * Holds the program's compiled-in provider definitions and the syntax check that definition text
 * passes through. The external table is decoded from UTF-8 once into a shared hash, which the
 * lookups by name read. Texto and Ler both run Conferir before they hand anything on, so a
 * malformed definition raises with its line number instead of reaching the caller.
 */
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vx::nfse::detail {
struct DefinicaoEmbutida
{
    const char *nome;
    const char *texto;
};
extern const DefinicaoEmbutida kDefinicoesEmbutidas[];
extern const int kQuantidadeDeDefinicoesEmbutidas;
} // namespace vx::nfse::detail

namespace vx::nfse::DefinicoesEmbutidas {

namespace {

const QString kPasta = u"fiscal/nfse/providers/data/definicoes/"_s;

// Built on the first call and unchanged afterwards; a name repeated in the table would keep its
// last text.
const QHash<QString, QString> &Carregadas()
{
    static const QHash<QString, QString> todas = [] {
        QHash<QString, QString> h;
        for (int i = 0; i < detail::kQuantidadeDeDefinicoesEmbutidas; ++i)
            h.insert(QString::fromUtf8(detail::kDefinicoesEmbutidas[i].nome),
                     QString::fromUtf8(detail::kDefinicoesEmbutidas[i].texto));
        return h;
    }();
    return todas;
}

} // namespace

void Conferir(const QString &arquivo, const QString &texto)
{
    bool emSecao = false;
    const QStringList linhas = texto.split(u'\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        auto recusar = [&](const QString &porque) {
            throw EVIVoNFSeException(u"Definição de provedor da NFS-e inválida em %1, linha %2: %3 (\"%4\")."_s.arg(
                arquivo, QString::number(i + 1), porque, linha));
        };
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[')) {
            // "[]" has two characters and is refused; "[A]" is the shortest section accepted.
            if (!linha.endsWith(u']') || linha.size() < 3)
                recusar(u"uma seção se escreve [Nome]"_s);
            emSecao = true;
            continue;
        }
        // A missing "=" (-1) and one in first place (0) both fail; "chave=" with an empty value
        // passes this test.
        if (linha.indexOf(u'=') <= 0)
            recusar(u"esperava chave=valor"_s);
        if (!emSecao)
            recusar(u"chave fora de uma seção"_s);
    }
}

vx::IniFile Ler(const QString &arquivo, const QString &texto)
{
    Conferir(arquivo, texto);
    return vx::IniFile::fromText(texto);
}

QString Texto(const QString &nome)
{
    const auto achada = Carregadas().constFind(nome);
    if (achada == Carregadas().constEnd())
        throw EVIVoNFSeException(
            u"O programa não traz a definição de provedor da NFS-e %1 (%2%1.ini)."_s.arg(nome, kPasta));
    Conferir(kPasta + nome + u".ini"_s, achada.value());
    return achada.value();
}

QStringList Nomes()
{
    QStringList nomes = Carregadas().keys();
    // QHash gives its keys in no fixed order.
    nomes.sort();
    return nomes;
}

} // namespace vx::nfse::DefinicoesEmbutidas
