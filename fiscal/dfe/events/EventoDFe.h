#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/Colecao.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/CodigosDeEvento.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/xml/Signature.h"

#include <QDateTime>
#include <QString>


namespace vx::dfe {

// One event of an NF-e as it is requested (TInfEvento with its detail) and
// the authority's answer to it (TRetInfEvento). Plain data: every number
// starts at 0, every text empty, every date-time invalid (not set), every
// code at the first value of its table. The writer and readers of the event
// messages, the event service and the printed events all work on it.

// Recipient group of an EPEC.
class TDestinatario
{
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

// One item of an extension request.
class TitemPedidoCollectionItem
{
public:
    int numItem = 0;
    vx::Currency qtdeItem;
};

// A party allowed to obtain the XML (the interested-party event). Distinct
// from the NF-e's own list of authorised parties.
class TautXMLCollectionItem
{
public:
    QString CNPJCPF;
    void Assign(const TautXMLCollectionItem &outro) { CNPJCPF = outro.CNPJCPF; }
};
using TautXMLEventoItem = TautXMLCollectionItem;

// One payment of the financial reconciliation.
class TdetPagCollectionItem
{
public:
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipVista;
    TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
    QString xPag;
    vx::Currency vPag;
    QDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    TpcnBandeiraCartao tBand = TpcnBandeiraCartao::bcVisa;
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;
};

// The IBS or CBS part of a presumed credit.
class TgIBSgCBS
{
public:
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    double pCredPres = 0;
    double vCredPres = 0;
};

class TgCredPresCollectionItem
{
public:
    int nItem = 0;
    double vBC = 0;
    TgIBSgCBS gIBS;
    TgIBSgCBS gCBS;
};

class TDFeReferenciado
{
public:
    QString chaveAcesso;
    int nItem = 0;
};

// Stock-control groups of the tax-reform items: a quantity and its unit
// under the names each layout gives them.
class TgControleEstoque
{
public:
    double qConsumo = 0;
    QString uConsumo;
};
class TgControleEstoqueZFM
{
public:
    double qtde = 0;
    QString unidade;
};
class TgControleEstoquePerecimento
{
public:
    double qPerecimento = 0;
    QString uPerecimento;
};
class TgControleEstoqueImobilizacao
{
public:
    double qImobilizado = 0;
    QString uImobilizado;
};
class TgControleEstoqueComb
{
public:
    double qComb = 0;
    QString uComb;
};
class TgControleEstoquePerecimentoForn
{
public:
    double qPerecimento = 0;
    QString uPerecimento;
    double vIBS = 0;
    double vCBS = 0;
};
class TgControleEstoqueItemNaoFornecido
{
public:
    double qNaoFornecida = 0;
    QString uNaoFornecida;
};

// An item of a tax-reform list: its number, its IBS and CBS values and its
// stock-control group.
template <class Estoque> class TItemComEstoque
{
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    Estoque gControleEstoque;
};

class TgConsumoCollectionItem : public TItemComEstoque<TgControleEstoque>
{
public:
    TDFeReferenciado DFeReferenciado;
};
using TgConsumoZFMCollectionItem = TItemComEstoque<TgControleEstoqueZFM>;
using TgPerecimentoCollectionItem = TItemComEstoque<TgControleEstoquePerecimento>;
using TgImobilizacaoCollectionItem = TItemComEstoque<TgControleEstoqueImobilizacao>;
using TgConsumoCombCollectionItem = TItemComEstoque<TgControleEstoqueComb>;
using TgPerecimentoFornCollectionItem = TItemComEstoque<TgControleEstoquePerecimentoForn>;
using TgItemNaoFornecidoCollectionItem = TItemComEstoque<TgControleEstoqueItemNaoFornecido>;

class TgCreditoCollectionItem
{
public:
    int nItem = 0;
    double vCredIBS = 0;
    double vCredCBS = 0;
};

using TitemPedidoCollection = TColecao<TitemPedidoCollectionItem>;
using TautXMLCollection = TColecao<TautXMLCollectionItem>;
using TdetPagCollection = TColecao<TdetPagCollectionItem>;
using TgCredPresCollection = TColecao<TgCredPresCollectionItem>;
using TgConsumoCollection = TColecao<TgConsumoCollectionItem>;
using TgConsumoZFMCollection = TColecao<TgConsumoZFMCollectionItem>;
using TgPerecimentoCollection = TColecao<TgPerecimentoCollectionItem>;
using TgImobilizacaoCollection = TColecao<TgImobilizacaoCollectionItem>;
using TgConsumoCombCollection = TColecao<TgConsumoCombCollectionItem>;
using TgCreditoCollection = TColecao<TgCreditoCollectionItem>;
using TgPerecimentoFornCollection = TColecao<TgPerecimentoFornCollectionItem>;
using TgItemNaoFornecidoCollection = TColecao<TgItemNaoFornecidoCollectionItem>;

// The detail of an event; each type uses its own subset.
class TDetEvento
{
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    // Writing an empty text stores the fixed conditions of use of the
    // correction letter; reading gives what was stored (empty on a new detail).
    const QString &xCondUso() const { return m_condUso; }
    void setXCondUso(const QString &texto);
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor = TpcnTipoAutor::taEmpresaEmitente;
    QString verAplic;
    QString chNFeRef;
    // EPEC
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    QString IE;
    TDestinatario dest;
    vx::Currency vNF;
    vx::Currency vICMS;
    vx::Currency vST;
    // Extension requests and their cancellation
    TitemPedidoCollection itemPedido;
    QString idPedidoCancelado;
    // Proof of delivery
    QDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    double latGPS = 0;
    double longGPS = 0;
    QString hashComprovante;
    QDateTime dhHashComprovante;
    // The cancellation events: protocol of the event cancelled
    QString nProtEvento;
    // Interested parties
    TautXMLCollection autXML;
    TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
    // Failed delivery
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString UF;
    // Financial reconciliation
    TdetPagCollection detPag;
    // Tax reform
    QString tpEventoAut;
    TgCredPresCollection gCredPres;
    TgConsumoCollection gConsumo;
    TgPerecimentoCollection gPerecimento;
    TgImobilizacaoCollection gImobilizacao;
    TgConsumoCombCollection gConsumoComb;
    TgCreditoCollection gCredito;
    TIndAceitacao indAceitacao = TIndAceitacao::iaNaoAceite;
    TgConsumoZFMCollection gConsumoZFM;
    TgPerecimentoFornCollection gPerecimentoForn;
    TgItemNaoFornecidoCollection gItemNaoFornecido;
    QDateTime dPrevEntrega;

private:
    QString m_condUso;
};

class TInfEvento
{
public:
    QString id;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString CNPJ;
    // The stored body when set, else the state code held in the first two
    // characters of the key (0 when they are no number).
    int cOrgao() const;
    void setCOrgao(int valor) { m_cOrgao = valor; }
    QString chNFe;
    QDateTime dhEvento;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The fixed description of the type, empty for types without one.
    QString DescEvento() const;
    // The six-digit code of the type.
    QString TipoEvento() const;
    // The display title of any type; "Não Definido" for types without one.
    static QString DescricaoTipoEvento(TVIVoTipoEvento tipo);

private:
    int m_cOrgao = 0;
};

class TRetchNFePendCollectionItem
{
public:
    QString ChavePend;
};
using TRetchNFePendCollection = TColecao<TRetchNFePendCollectionItem>;

// How the authority registered an event: the fields of its answer that an
// event's own reply and a distributed procEvento share.
class TRegistroDoEvento
{
public:
    QString Id;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
};

// The authority's answer to one event.
class TRetInfEvento : public TRegistroDoEvento
{
public:
    // The procEventoNFe file saved for this event.
    QString NomeArquivo;
    QString chNFe;
    TRetchNFePendCollection chNFePend;
    // The answer's infEvento element; after a registered send, the whole
    // procEventoNFe with its UTF-8 declaration.
    QString XML;
};

// One entry of an event batch: the request, its signature values (empty URI
// when not signed), the answer, and the file text it was read from.
class TInfEventoCollectionItem
{
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    QString XML;
};

// The events of a batch, in send order.
using TInfEventoCollection = TColecao<TInfEventoCollectionItem>;

// Raised by the event writer.
class EventoException : public EVIVoException
{
public:
    using EVIVoException::EVIVoException;
};

} // namespace vx::dfe
