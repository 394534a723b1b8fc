/*
 * Finds a built-in layout by name and words the message that lists the ones available.
 */
#include "core/report/ModelosEmbutidos.h"

#include <QFileInfo>

namespace vx::report {

using namespace Qt::StringLiterals;

bool ehArquivoDeModelo(const QString &nome)
{
    return nome.trimmed().right(4).toUpper() == u".FR3";
}

int procurarModeloEmbutido(const QStringList &embutidos, const QString &nome)
{
    const QString texto = nome.trimmed();
    const bool arquivo = ehArquivoDeModelo(texto);
    // QFileInfo splits on backslashes only on Windows, so they become slashes first:
    // "C:\modelos\DANFe.fr3" is looked up as "DANFe.fr3".
    const QString procurado = arquivo ? QFileInfo(QString(texto).replace(u'\\', u'/')).fileName() : texto;
    for (int i = 0; i < embutidos.size(); ++i) {
        const QString chave = arquivo ? embutidos[i] : embutidos[i].left(embutidos[i].size() - 4);
        if (chave.compare(procurado, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString mensagemDeModeloEstrangeiro(const QString &arquivo, const QStringList &embutidos)
{
    // Both texts go into one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return u"O arquivo \"%1\" é um modelo do FastReport, que este programa não lê. Modelos disponíveis: %2."_s.arg(
        arquivo, embutidos.join(u", "_s));
}

} // namespace vx::report
