/*
 * Keeps the banks' field tables in one process-wide map behind a mutex and hands them out by name.
 * registrar parses a table at once, while registrarAoUsar stores a function that obter runs on the
 * first request. obter and doBanco return references into the map, and registering a name again
 * replaces or drops its table, so registration must be over before tables are handed out. baseDe
 * and sobreBase work on text alone and never touch the map.
 */
#include "boleto/engine/LayoutsDosBancos.h"

#include "core/util/Error.h"

#include <QMap>

#include <map>
#include <mutex>
#include <optional>

#include <algorithm>

namespace vx::boleto {

namespace Layouts {

namespace {
// Either preparo is set, with the table still to be read, or tabela is; whoever fills one clears
// the other.
struct Entrada
{
    Preparo preparo;
    std::optional<RecordLayout> tabela; // once read; never replaced after
};

// Nodes of a std::map stay where they are, so a table handed out by
// reference stays valid while others are read in.
struct Registro
{
    std::mutex trava;
    std::map<QString, Entrada> entradas;
};

Registro &registro()
{
    // Built on the first call, so tables can be registered even during the start-up of other
    // static objects.
    static Registro r;
    return r;
}

// The record length the layout of the name gives: 240, 400 or the barcode's
// 25-digit free field ("<bank>-barras-campolivre").
int comprimentoDoLeiaute(const QString &nome)
{
    // The layout is the second part of the name, so a bank prefix must not contain a hyphen
    // itself.
    const QString layout = nome.section(u'-', 1, 1);
    const int doLeiaute = layout == u"barras" ? 25 : layout.toInt();
    if (doLeiaute != 240 && doLeiaute != 400 && doLeiaute != 25)
        throw Error(QStringLiteral("Nome de tabela de registro sem leiaute 240, 400 ou barras: %1.").arg(nome));
    return doLeiaute;
}
} // namespace

void registrar(const QString &nome, const QString &texto, int comprimento)
{
    if (comprimento <= 0)
        comprimento = comprimentoDoLeiaute(nome);
    // Parsed before the lock is taken and the entry touched, so a faulty text leaves the registry
    // as it was.
    RecordLayout tabela = RecordLayout::parse(nome, texto, comprimento);
    Registro &r = registro();
    const std::lock_guard trava(r.trava);
    Entrada &e = r.entradas[nome];
    e.preparo = nullptr;
    e.tabela.emplace(std::move(tabela));
}

void registrarAoUsar(const QString &nome, Preparo preparo)
{
    // Called only for its error: a bad name fails at registration, not at the first use of the
    // table.
    comprimentoDoLeiaute(nome);
    Registro &r = registro();
    const std::lock_guard trava(r.trava);
    Entrada &e = r.entradas[nome];
    e.preparo = std::move(preparo);
    e.tabela.reset();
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
    // "7-9" gives 7 and 9; a lone "5" is both the first and the last part, so the field starts and
    // ends at 5.
    return {pos.section(u'-', 0, 0).toInt(), pos.section(u'-', -1).toInt(), linha};
}
} // namespace

QString baseDe(const QString &texto)
{
    for (const QString &linha : texto.split(u'\n')) {
        if (linha.startsWith(QLatin1String("base\t")))
            return linha.section(u'\t', 1, 1).trimmed();
        // The base line counts only ahead of the first field; blank and comment lines may precede
        // it.
        if (ehCampo(linha))
            break;
    }
    return {};
}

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
        const LinhaDeCampo b = campos[i];
        int coberto = 0;
        bool tocado = false;
        for (const LinhaDeCampo &n : std::as_const(novos)) {
            if (n.fim < b.inicio || n.inicio > b.fim)
                continue;
            tocado = true;
            // Adds the positions shared with the base field: new fields 10-14 and 15-20 over a
            // base field 10-20 give 5 + 6 = 11, its full width.
            coberto += std::min(n.fim, b.fim) - std::max(n.inicio, b.inicio) + 1;
        }
        if (!tocado)
            continue;
        if (coberto != b.fim - b.inicio + 1)
            throw Error(QStringLiteral("Os campos de %1 cobrem só parte do campo %2-%3 da tabela de base.")
                            .arg(nome)
                            .arg(b.inicio)
                            .arg(b.fim));
        // Walking from the end means a removal does not shift the indexes still to be visited.
        campos.removeAt(i);
    }
    campos.append(novos);
    std::stable_sort(campos.begin(), campos.end(),
                     [](const LinhaDeCampo &a, const LinhaDeCampo &b) { return a.inicio < b.inicio; });
    QString r = QStringLiteral("# %1 over its base\n").arg(nome);
    for (const LinhaDeCampo &c : std::as_const(campos))
        r += c.texto + u'\n';
    return r;
}

bool existe(const QString &nome)
{
    Registro &r = registro();
    const std::lock_guard trava(r.trava);
    return r.entradas.count(nome) > 0;
}

QStringList nomes()
{
    Registro &r = registro();
    const std::lock_guard trava(r.trava);
    QStringList lista;
    lista.reserve(qsizetype(r.entradas.size()));
    for (const auto &[nome, entrada] : r.entradas)
        lista.append(nome);
    return lista;
}

const RecordLayout &doBanco(const QString &registros, const QString &layout, const QString &registro)
{
    // A bank run on another's model names its own tables first, then the model's.
    for (const QString &prefixo : registros.split(u',', Qt::SkipEmptyParts)) {
        const QString proprio = prefixo + u'-' + layout + u'-' + registro;
        // existe and obter each take the lock themselves and the mutex is not recursive, so this
        // function must not hold it.
        if (existe(proprio))
            return obter(proprio);
    }
    return obter(QStringLiteral("default-") + layout + u'-' + registro);
}

const RecordLayout &obter(const QString &nome)
{
    Registro &r = registro();
    const std::lock_guard trava(r.trava);
    const auto it = r.entradas.find(nome);
    if (it == r.entradas.end())
        throw Error(QStringLiteral("Tabela de registro não encontrada: %1.").arg(nome));
    Entrada &e = it->second;
    if (!e.tabela) {
        // Runs with the lock held, so a preparo must not call back into the functions that use
        // this registry: it would block on its own lock.
        const auto [texto, comprimento] = e.preparo();
        e.tabela.emplace(RecordLayout::parse(nome, texto, comprimento > 0 ? comprimento : comprimentoDoLeiaute(nome)));
        // Dropped only once the table is in place; if the preparation or the parsing throws, the
        // entry keeps its function and the next request tries again.
        e.preparo = nullptr;
    }
    return *e.tabela;
}

} // namespace Layouts

} // namespace vx::boleto
