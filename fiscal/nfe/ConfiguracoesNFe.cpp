/*
 * Holds the NF-e settings: it normalises the NFC-e code's identifier, encrypts the code itself,
 * and builds the folders for documents, events and number voiding on the base class's GetPath.
 */
#include "fiscal/nfe/ConfiguracoesNFe.h"

#include "core/util/SecretBox.h"

#include "fiscal/dfe/component/VIVoDFe.h"

#include <QDir>

namespace vx::nfe {

using namespace Qt::StringLiterals;

void TGeralConfNFe::setIdCSC(const QString &v)
{
    if (v == m_idCSC)
        return;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    // The width is a minimum: "12" gives "000012", while seven digits stay seven. Negative numbers
    // count as 0.
    m_idCSC = QStringLiteral("%1").arg(ok && n > 0 ? n : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::setCSC(const QString &v)
{
    m_cscCifrado = vx::SecretBox::encrypt(v.trimmed());
}

QString TGeralConfNFe::CSC() const { return vx::SecretBox::decrypt(m_cscCifrado); }

QString TArquivosConfNFe::GetPathNFe(const QDateTime &data, const QString &cnpj, const QString &ie, int modelo)
{
    QString nome;
    if (modelo == 0)
        nome = m_configuracoes.Owner() ? m_configuracoes.Owner()->GetNomeModeloDFe() : u"NFe"_s;
    else if (modelo == 55)
        nome = u"NFe"_s;
    else if (modelo == 65)
        nome = u"NFCe"_s;
    // A model other than 0, 55 or 65 leaves the name empty.
    return GetPath(PathNFe, nome, cnpj, ie, data, nome);
}

QString TArquivosConfNFe::GetPathEvento(TVIVoTipoEvento tipoEvento, const QString &cnpj, const QString &ie,
                                        const QDateTime &data)
{
    QString pasta = GetPath(PathEvento, u"Evento"_s, cnpj, ie, data, {});
    if (AdicionarLiteral) {
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        pasta += TpEventoToNome(tipoEvento);
    }
    // The folder is created here, so asking for the path already touches the disk.
    QDir().mkpath(pasta);
    return pasta;
}

QString TArquivosConfNFe::GetPathInu(const QString &cnpj, const QString &ie, const QString &modelo)
{
    return GetPath(PathInu, u"Inu"_s, cnpj, ie, {}, modelo);
}

TConfiguracoesNFe::TConfiguracoesNFe(vx::dfe::TVIVoDFe *owner) : TConfiguracoes(owner)
{
    // Geral() and Arquivos() cast without checking, so these exact types must be installed.
    CriarGeralConf(std::make_unique<TGeralConfNFe>(*this));
    CriarArquivosConf(std::make_unique<TArquivosConfNFe>(*this));
    WebServices().setNomeRecurso(u"VIVoNFeServicos"_s);
}

} // namespace vx::nfe
