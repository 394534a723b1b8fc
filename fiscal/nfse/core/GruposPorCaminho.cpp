/*
 * Keeps the XML groups of a path-driven writer open while consecutive rows need them, and holds
 * two rules shared by field tables: when the taker's country code is left out, and whether rates
 * are fractions.
 */
#include "fiscal/nfse/core/GruposPorCaminho.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

using vx::dfe::TVIVoXmlNode;

GruposPorCaminho::GruposPorCaminho(TVIVoXmlNode &raiz, const QHash<QString, bool> &presentes, Abrir abrir)
    : m_raiz(raiz), m_presentes(presentes), m_abrir(std::move(abrir))
{
}

TVIVoXmlNode *GruposPorCaminho::Grupo(const QString &caminho)
{
    // Going from Tomador/Endereco to Tomador/Contato forgets Endereco and keeps Tomador. The slash
    // in the test stops a group whose name merely begins another's from passing as its parent.
    // Only the pointer is dropped, so coming back to a closed path opens a new element.
    for (auto it = m_abertos.begin(); it != m_abertos.end();)
        if (it.key() != caminho && !caminho.startsWith(it.key() + u'/'))
            it = m_abertos.erase(it);
        else
            ++it;
    if (caminho.isEmpty())
        return &m_raiz;
    TVIVoXmlNode *pai = &m_raiz;
    QString acumulado;
    for (const QString &parte : caminho.split(u'/')) {
        acumulado = acumulado.isEmpty() ? parte : acumulado + u'/' + parte;
        // A path that is not in the table counts as present; only an explicit false stops the
        // descent.
        if (m_presentes.contains(acumulado) && !m_presentes.value(acumulado))
            return nullptr;
        TVIVoXmlNode *n = m_abertos.value(acumulado);
        if (!n) {
            n = m_abrir(*pai, parte);
            m_abertos.insert(acumulado, n);
        }
        pai = n;
    }
    return pai;
}

bool CodigoPaisDoTomadorOmitido(const TNFSe &nota, const QString &grupo, const QString &tag, int ocorrencia)
{
    using namespace Qt::StringLiterals;
    return grupo == u"Tomador/Endereco"_s && tag == u"CodigoPais"_s
           && TextFold::digitsOnly(nota.Tomador.Endereco.CodigoMunicipio) != u"9999999"_s && ocorrencia != 1;
}

bool AliquotaEmFracaoDoEscritor(TVIVoNFSeXProvider &provedor)
{
    // The writer holds a reference to this invoice, so it is declared first and destroyed last. A
    // provider that builds no writer gives false, meaning percents.
    TNFSe vazia;
    const std::unique_ptr<TNFSeWClass> escritor = provedor.CriarEscritor(vazia);
    return escritor && escritor->DivAliq100;
}

} // namespace vx::nfse
