/*
 * Holds the identity, address, contact and payment data of a service invoice as value classes
 * built from one another: TIdentificacao, TEndereco and TContato are embedded by value in larger
 * person classes, so copying a person copies its parts too. Nothing here validates, formats or
 * converts; the fields are public and can be filled in any order. Each class compares member by
 * member through a defaulted operator==, so a newly added field joins the comparison by itself,
 * and a member type that cannot be compared would leave its class without a usable operator==.
 */
#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/model/NFSeList.h"

#include <QDateTime>
#include <QString>

namespace vx::nfse {

using dfe::Decimal;

// The persons and places of a service invoice. Plain data: every number
// starts at 0, every text empty, every date-time invalid (no date) and every
// enumeration at its first member (TnfseSimNao's first is snSim) unless a
// default below says otherwise. Parts are members, so they are always there;
// repeated groups are TNFSeList. Amounts and rates are exact Decimals.

class TIdentificacao
{
public:
    QString CpfCnpj;
    QString InscricaoMunicipal;
    QString InscricaoEstadual;
    QString DocEstrangeiro;
    TTipoPessoa Tipo = TTipoPessoa::tpPFNaoIdentificada;
    QString Nif;
    QString CAEPF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;

    // A second name of CpfCnpj that some layouts use; no field of its own.
    const QString &Cnpj() const { return CpfCnpj; }
    // Writes the shared field, so it replaces whatever CpfCnpj held; the two names cannot carry
    // different numbers.
    void setCnpj(const QString &v) { CpfCnpj = v; }

    bool operator==(const TIdentificacao &) const = default;
};

class TContato
{
public:
    QString Telefone;
    QString Email;
    QString DDD;
    QString TipoTelefone;
    QString xSite;
    bool operator==(const TContato &) const = default;
};

class TEndereco
{
public:
    // Starts at snoSim even while the address is blank, so this flag alone does not show that an
    // address was filled in.
    TnfseSimNaoOpc EnderecoInformado = TnfseSimNaoOpc::snoSim;
    QString TipoLogradouro;
    QString Endereco;
    QString Numero;
    QString Complemento;
    QString TipoBairro;
    QString Bairro;
    QString CodigoMunicipio;
    QString UF;
    QString CEP;
    QString xMunicipio;
    // The initialiser matters: without it a local object would hold an indeterminate int, and so
    // would its copies.
    int CodigoPais = 0;
    QString xPais;
    QString PontoReferencia;
    bool operator==(const TEndereco &) const = default;
};

// The parts of TDadosPessoa less NomeFantasia. The two are unrelated types, so moving data between
// them means copying member by member.
class TInfoPessoa
{
public:
    TIdentificacao Identificacao;
    QString RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
    bool operator==(const TInfoPessoa &) const = default;
};

class TDadosPessoa
{
public:
    TIdentificacao Identificacao;
    QString RazaoSocial;
    QString NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    bool operator==(const TDadosPessoa &) const = default;
};

// The provider, and (a second, independent object) the issuer.
class TDadosPrestador
{
public:
    TIdentificacao IdentificacaoPrestador;
    QString RazaoSocial;
    QString NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    int cUF = 0;
    QString crc;
    QString crc_estado;
    Decimal ValorReceitaBruta;
    QString Anexo;
    QDateTime DataInicioAtividade;
    bool operator==(const TDadosPrestador &) const = default;
};

class TDadosTomador
{
public:
    TIdentificacao IdentificacaoTomador;
    QString RazaoSocial;
    QString NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    TnfseSimNao AtualizaTomador = TnfseSimNao::snSim;
    TnfseSimNao TomadorExterior = TnfseSimNao::snNao;
    TnfseSimNao TomadorSubstitutoTributario = TnfseSimNao::snSim;
    bool operator==(const TDadosTomador &) const = default;
};

class TDadosIntermediario
{
public:
    TIdentificacao Identificacao;
    QString RazaoSocial;
    // Starts at stRetencao, whereas TValores::IssRetido starts at stNormal; they are separate
    // fields and neither follows the other.
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
    TEndereco Endereco;
    TContato Contato;
    QString CodigoMunicipio;
    bool operator==(const TDadosIntermediario &) const = default;
};

class TDadosTransportadora
{
public:
    QString xNomeTrans;
    QString xCpfCnpjTrans;
    QString xInscEstTrans;
    QString xPlacaTrans;
    QString xEndTrans;
    // An int here, while TEndereco::CodigoMunicipio is text: copying between them needs a
    // conversion, with 0 on this side against an empty text on the other.
    int cMunTrans = 0;
    QString xMunTrans;
    QString xUFTrans;
    int cPaisTrans = 0;
    QString xPaisTrans;
    TnfseFrete vTipoFreteTrans = TnfseFrete::tfPrestador;
    bool operator==(const TDadosTransportadora &) const = default;
};

class TDadosConstrucaoCivil
{
public:
    QString CodigoObra;
    QString Art;
    TEndereco Endereco;
    QString nCei;
    QString nProj;
    QString nMatri;
    QString nNumeroEncapsulamento;
    QString inscImobFisc;
    int Tipo = 0;
    TnfseSimNao ReformaCivil = TnfseSimNao::snSim;
    QString LocalConstrucao;
    int Cib = 0;
    bool operator==(const TDadosConstrucaoCivil &) const = default;
};

class TParcelasCollectionItem
{
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    QString Parcela;
    QDateTime DataVencimento;
    Decimal Valor;
    bool operator==(const TParcelasCollectionItem &) const = default;
};
using TParcelasCollection = TNFSeList<TParcelasCollectionItem>;

class TCondicaoPagamento
{
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    // A number of its own, not the size of Parcelas: adding three instalments to the list leaves
    // it at 0 until it is set. Condicao is likewise stored here and again in each instalment.
    int QtdParcela = 0;
    TParcelasCollection Parcelas;
    QDateTime DataCriacao;
    QDateTime DataVencimento;
    QString InstrucaoPagamento;
    int CodigoVencimento = 0;
    bool operator==(const TCondicaoPagamento &) const = default;
};

} // namespace vx::nfse
