#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace vx::dfe {

class TVIVoXmlDocument;
class TVIVoXmlNode;

// The reader of the services' replies. The reply is parsed once (with the
// safe parser) and every lookup walks the parsed elements, so comments,
// prefixes, CDATA and nesting cannot make it read a value that is not there.
// Groups are found by local name (case counts), fields by local name with
// case ignored, as the replies of the different states require.
class TLeitor
{
public:
    TLeitor();
    ~TLeitor();

    QString Arquivo;
    QString Grupo;
    bool FloatIsIntString = false;

    bool CarregarArquivo(const QString &caminhoArquivo);
    bool CarregarArquivoTexto(const QString &texto);

    // The item-th group named tagInicio inside the group of the level above
    // (level 1 looks in the whole reply). Empty when there is none.
    QString rExtrai(int nivel, const QString &tagInicio, const QString &tagFim = {}, int item = 1);
    QVariant rCampo(TVIVoTipoCampo tipo, const QString &tag, const QString &tagParada = {});
    QString rCampoCNPJCPF(const QString &tagParada = {});
    QString rAtributo(const QString &atributo, const QString &tag = {});
    static int PosLast(const QString &subStr, const QString &s);
    void GroupStore();
    void GroupRestore(bool removeLast = true);

    // Raised parse errors are kept here; a reply that does not parse reads as empty.
    QString ErroLeitura() const { return m_erro; }

private:
    const TVIVoXmlNode *scope() const;
    bool ensureParsed();

    std::unique_ptr<TVIVoXmlDocument> m_doc;
    QString m_parsedText;
    QString m_erro;
    const TVIVoXmlNode *m_grupo = nullptr;
    std::array<const TVIVoXmlNode *, 11> m_nivel{};
    std::vector<std::pair<QString, const TVIVoXmlNode *>> m_groups;
};

} // namespace vx::dfe
