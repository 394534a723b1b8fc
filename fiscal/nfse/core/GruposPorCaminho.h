#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

class TNFSe;
class TVIVoNFSeXProvider;

// The groups of a field table's writer, opened by path ("Tomador/Endereco")
// below one root. A row of another path closes the groups it leaves and
// opens the ones it enters, in the table's order; a group that the note
// does not carry (false in `presentes`) opens nothing below it.
class GruposPorCaminho
{
public:
    // Appends the element of one part of a path below `pai` and returns it.
    using Abrir = std::function<vx::dfe::TVIVoXmlNode *(vx::dfe::TVIVoXmlNode &pai, const QString &parte)>;

    GruposPorCaminho(vx::dfe::TVIVoXmlNode &raiz, const QHash<QString, bool> &presentes, Abrir abrir);

    // The group of that path (the root for an empty one), or null when a
    // group on the way is left out.
    vx::dfe::TVIVoXmlNode *Grupo(const QString &caminho);

private:
    vx::dfe::TVIVoXmlNode &m_raiz;
    const QHash<QString, bool> &m_presentes;
    Abrir m_abrir;
    QHash<QString, vx::dfe::TVIVoXmlNode *> m_abertos;
};

// The RPS layouts write the taker's country code only for an address abroad
// (the city 9999999), unless the row is one that is always written.
bool CodigoPaisDoTomadorOmitido(const TNFSe &nota, const QString &grupo, const QString &tag, int ocorrencia);

// Whether the system's RPS holds its rates as fractions (5 % as 0.05). The
// readers take the rule from the writer the provider builds, however that
// writer came to it (the city's parameters, the system's row, its own
// class), so a note written and read back, or returned by the city, keeps
// its rate.
bool AliquotaEmFracaoDoEscritor(TVIVoNFSeXProvider &provedor);

} // namespace vx::nfse
