#pragma once

#include "fiscal/dfe/distribution/RetDistDFeInt.h"
#include "fiscal/nfe/ws/GruposDeSobrescritas.h"

#include <QStringList>

#include <memory>

namespace vx::nfe {

// The national DF-e distribution (NFeDistribuicaoDFe): one request per run,
// by last NSU, by one NSU or by one access key; the reply's documents are
// decoded, named from validated digits only, listed and saved in the
// download folders as the file settings say. True for 137 (nothing found)
// and 138 (documents found).
class TDistribuicaoDFe : public TNFeWebService
{
public:
    explicit TDistribuicaoDFe(TDonoDosServicosNFe &owner);

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;

    QString NomeArq() const { return m_nomeArq; }
    // Full paths of the named documents of the last reply, in reply order.
    QStringList ListaArqs() const { return m_listaArqs; }
    vx::dfe::TRetDistDFeInt &retDistDFeInt() { return *m_retorno; }
    const vx::dfe::TRetDistDFeInt &retDistDFeInt() const { return *m_retorno; }

    void Clear() override;
    QString GerarPathDistribuicao(const vx::dfe::TdocZipCollectionItem &item);

protected:
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarMsgErro(const std::exception &e) override;
    QString NomeDaClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }

private:
    QString m_nomeArq;
    QStringList m_listaArqs;
    std::unique_ptr<vx::dfe::TRetDistDFeInt> m_retorno;
};

} // namespace vx::nfe
