#include "fiscal/nfse/core/ArquivosNFSe.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vx::nfse {

void GravarArquivoNFSe(const QString &caminho, const QByteArray &bytes)
{
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath()))
        throw EVIVoNFSeException(u"Não foi possível criar a pasta %1."_s.arg(info.absolutePath()));
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EVIVoNFSeException(u"Não foi possível gravar o arquivo %1: %2"_s.arg(caminho, f.errorString()));
}

QString RemoverDeclaracaoXml(const QString &texto)
{
    static const QRegularExpression declaracao(u"^\\s*<\\?xml[^>]*\\?>\\s*"_s);
    QString t = texto;
    return t.remove(declaracao);
}

QString ExtensaoDoFormato(TFormatoArq formato)
{
    switch (formato) {
    case TFormatoArq::tfaJson: return u".json"_s;
    case TFormatoArq::tfaTxt: return u".txt"_s;
    default: return u".xml"_s;
    }
}

QString ComBarra(const QString &pasta)
{
    QString p = QDir::fromNativeSeparators(pasta);
    if (!p.isEmpty() && !p.endsWith(u'/'))
        p += u'/';
    return p;
}

} // namespace vx::nfse
