#pragma once

#include "core/util/IniFile.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/component/Configuracoes.h"
#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/core/EmitenteNFSe.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace vx::nfse {

class EVIVoNFSeException : public vx::dfe::EVIVoDFeException
{
public:
    using EVIVoDFeException::EVIVoDFeException;
};

class TConfiguracoesNFSe;

// A flag of an INI key: "1" or "true" (any case); anything else but an
// empty or missing value is false; empty or missing gives `padrao`.
bool LerFlagDoIni(const vx::IniFile &ini, const QString &secao, const QString &chave, bool padrao);

// The general settings of the service invoice. Setting CodigoMunicipio is the
// one act that picks the city's system, version and parameters from the city
// table and the provider row from the registry.
class TGeralConfNFSe : public vx::dfe::TGeralConf
{
public:
    explicit TGeralConfNFSe(TConfiguracoesNFSe &configuracoes);
    // Every setting of `outra`, the issuer included; last the city, through
    // setCodigoMunicipio, so this tree's component selects its own provider.
    // The hooks (AoSelecionarProvedor) stay this tree's.
    void Assign(const TGeralConfNFSe &outra);

    int CodigoMunicipio() const { return m_codigoMunicipio; }
    // Not 0: runs LerParamsMunicipio (EVIVoNFSeException on failure, and then
    // no provider stays selected). 0 is stored and selects nothing.
    void setCodigoMunicipio(int codigo);

    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TVersaoNFSe Versao = TVersaoNFSe::ve100;
    QString xProvedor() const { return m_xProvedor; }
    QString xProvedorOrigem() const { return m_xProvedorOrigem; }
    QString xMunicipio() const { return m_xMunicipio; }
    QString xUF() const { return m_xUF; }
    QString CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = true;
    bool ConsultaAposCancelar = true;
    TEmitenteConfNFSe Emitente;
    bool MontarPathSchema = true;
    TLayout Layout() const { return m_layout; }
    TLayoutNFSe LayoutNFSe = TLayoutNFSe::lnfsProvedor;
    TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;
    TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    bool APIPropria() const { return m_apiPropria; }
    // Copied from the selected provider: which credentials the screen must
    // ask for, what the city offers and how its documents differ.
    TVIVoNFSeXAutenticacao Autenticacao;
    TServicosDispobilizados ServicosDisponibilizados;
    TVIVoNFSeXParticularidades Particularidades;
    // The city's Params text (the system's section wins over the city's).
    QString ParamsDoMunicipio() const { return m_params; }

    // The provider row the city selected; null before a city and after a
    // failed selection.
    const LinhaDoProvedor *Linha() const { return m_linha; }
    // Told of every selection (null: none). The component creates or drops
    // its provider object here.
    std::function<void(const LinhaDoProvedor *)> AoSelecionarProvedor;

    void LerParamsMunicipio();
    // The row of the system and version now set (none when the registry has
    // none), told to AoSelecionarProvedor like a city's.
    void SelecionarProvedor();

    void GravarIni(vx::IniFile &ini) const;
    // Every key first, then the city: the selection sees the file's
    // LayoutNFSe and APIPropria, not the values held before.
    void LerIni(const vx::IniFile &ini);

private:
    void selecionar(const LinhaDoProvedor *linha);
    TConfiguracoesNFSe &m_nfse;
    int m_codigoMunicipio = 0;
    QString m_xProvedor, m_xProvedorOrigem, m_xMunicipio, m_xUF, m_params;
    TLayout m_layout = TLayout::loABRASF;
    bool m_apiPropria = false;
    const LinhaDoProvedor *m_linha = nullptr;
};

// The file settings of the service invoice and their folders.
// The published ABRASF and national schemas shipped with the program, one
// folder a layout and version as the definitions name them ("abrasf-2/2.04"):
// beside an installed binary, else in the source tree the program was built
// from. A shop's own folder in the company register takes their place.
QString PastaSchemasNFSeDoPrograma();

class TArquivosConfNFSe : public vx::dfe::TArquivosConf
{
public:
    explicit TArquivosConfNFSe(TConfiguracoesNFSe &configuracoes);
    // TabServicosExt through its setter: this tree's provider is told.
    void Assign(const TArquivosConfNFSe &outra);

    bool EmissaoPathNFSe = false;
    QString PathGer, PathRPS, PathNFSe, PathCan;
    bool NomeLongoNFSe = false;
    // Service descriptions from the external description file instead of
    // the services table; a change reaches the provider already selected.
    bool TabServicosExt() const { return m_tabServicosExt; }
    void setTabServicosExt(bool v);
    // Told of every change of TabServicosExt (the component updates its
    // provider's copy).
    std::function<void(bool)> AoMudarTabServicosExt;
    // Empty: "TabServicos.ini" in the Vendrix home.
    QString IniTabServicos() const;
    void setIniTabServicos(const QString &v) { m_iniTabServicos = v; }

    // Each folder exists on return.
    QString GetPathGer(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {});
    QString GetPathRPS(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {});
    QString GetPathNFSe(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {});
    QString GetPathCan(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {});
    QString GetPathEvento(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {});

    void GravarIni(vx::IniFile &ini) const;
    void LerIni(const vx::IniFile &ini);

private:
    QString pastaDe(const QString &propria, const QString &literal, const QDateTime &data, const QString &cnpj,
                    const QString &ie);
    QString m_iniTabServicos;
    bool m_tabServicosExt = false;
};

// The settings tree of the service invoice; section "NFSe" of its INI form.
class TConfiguracoesNFSe : public vx::dfe::TConfiguracoes
{
public:
    explicit TConfiguracoesNFSe(vx::dfe::TVIVoDFe *owner = nullptr);

    TGeralConfNFSe &Geral() { return static_cast<TGeralConfNFSe &>(TConfiguracoes::Geral()); }
    TArquivosConfNFSe &Arquivos() { return static_cast<TArquivosConfNFSe &>(TConfiguracoes::Arquivos()); }

    static QString Secao() { return QStringLiteral("NFSe"); }

    // The files, general, web-service and certificate settings of `outra`,
    // in that order. The owner, its security layer, the city table and the
    // registry stay this tree's.
    void Assign(const TConfiguracoesNFSe &outra);

    // The city table, read on first use (built-in plus the override file).
    const TabelaDeCidadesNFSe &Cidades();
    // A table given here is the one used from then on; LerCidades keeps it.
    void setCidades(TabelaDeCidadesNFSe tabela)
    {
        m_cidades = std::move(tabela);
        m_cidadesLidas = true;
        m_cidadesDadas = true;
    }
    // Reads the city table again (built-in plus the override file), so a
    // row changed in the file since the last reading is in force; a table
    // given with setCidades stays as it was given.
    void LerCidades();
    const RegistroDeProvedores &Registro() const { return *m_registro; }
    void setRegistro(const RegistroDeProvedores &r) { m_registro = &r; }

    void GravarIni(vx::IniFile &ini) const;
    void LerIni(const vx::IniFile &ini);

private:
    TabelaDeCidadesNFSe m_cidades;
    bool m_cidadesLidas = false;
    bool m_cidadesDadas = false;
    const RegistroDeProvedores *m_registro = &RegistroDeProvedores::Padrao();
};

} // namespace vx::nfse
