/*
 * Loads the city table from a file or from the compiled-in text and answers lookups by code or by
 * name. Both sources pass through doTexto, so they share one parser. Lookups return pointers into
 * the table's own vector, which are valid only while that table lives and is not changed.
 */
#include "fiscal/dfe/codes/TabelaMunicipios.h"

#include "fiscal/dfe/Errors.h"

#include "core/util/LocalidadesIbge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

QString dobrado(const QString &s)
{
    // Form D splits an accented letter into its base and a combining mark; dropping the marks
    // turns " São  Paulo" into "SAO PAULO".
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.simplified().toUpper();
}

} // namespace

TabelaMunicipios TabelaMunicipios::doTexto(const QString &texto)
{
    TabelaMunicipios t;
    t.m_municipios = LocalidadesIbge::Ler(texto);
    return t;
}

const TabelaMunicipios &TabelaMunicipios::padrao()
{
    // Built once, on the first call, and kept until the program ends, so references to it may be
    // held.
    static const TabelaMunicipios tabela = doTexto(QString::fromUtf8(LocalidadesIbge::TextoDosMunicipios()));
    return tabela;
}

TabelaMunicipios TabelaMunicipios::doArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoDFeException(u"Arquivo de municípios não encontrado: %1"_s.arg(arquivo));
    return doTexto(QString::fromUtf8(f.readAll()));
}

TabelaMunicipios TabelaMunicipios::paraConfiguracao(const QString &arquivoOuPasta)
{
    const QString p = arquivoOuPasta.trimmed();
    if (!p.isEmpty()) {
        const QFileInfo fi(p);
        if (fi.isFile())
            return doArquivo(p);
        if (fi.isDir() && QFileInfo(QDir(p).filePath(u"VIVoIBGE.txt"_s)).isFile())
            return doArquivo(QDir(p).filePath(u"VIVoIBGE.txt"_s));
    }
    return padrao();
}

const TabelaMunicipios::Municipio *TabelaMunicipios::porCodigo(int codigo) const
{
    // The binary search needs the rows sorted by code. It stops at the first code not below the
    // wanted one, hence the equality test afterwards.
    auto it = std::lower_bound(m_municipios.begin(), m_municipios.end(), codigo,
                               [](const Municipio &m, int c) { return m.codigo < c; });
    return it != m_municipios.end() && it->codigo == codigo ? &*it : nullptr;
}

const TabelaMunicipios::Municipio *TabelaMunicipios::porNome(const QString &nome, const QString &uf) const
{
    const QString wanted = dobrado(nome);
    const QString sigla = uf.trimmed().toUpper();
    if (wanted.isEmpty())
        return nullptr;
    // The state is compared first, which spares folding the names of other states.
    for (const Municipio &m : m_municipios)
        if (m.uf == sigla && dobrado(m.nome) == wanted)
            return &m;
    return nullptr;
}

} // namespace vx::dfe
