#pragma once

#include "finance/pix/PixUtil.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

namespace vx {
class IniFile;
}

namespace vx::pix {

class JsonObjeto;
class TVIVoPIXSchema;
class TVIVoPIXSchemaArray;

// The fields of a record, in their JSON writing order. Every operation of
// the records (write, read, clear, emptiness, copy, the field checks flag)
// is one visitor over this list, so a field is declared once per record.
class CamposPix
{
public:
    enum Regra {
        Sempre,        // always written
        SeDefinido,    // written when not empty, not zero, not an empty date
        SeNaoNegativo, // written when 0 or more; a cleared field holds -1
    };
    virtual ~CamposPix() = default;
    virtual void texto(const char *nome, QString &v, Regra r) = 0;
    virtual void inteiro(const char *nome, qint64 &v, Regra r) = 0;
    // Amounts, written as text with two decimals.
    virtual void valor(const char *nome, Currency &v, Regra r) = 0;
    virtual void dataHora(const char *nome, TVIVoPIXDataHora &v, Regra r) = 0;
    virtual void data(const char *nome, QDate &v, Regra r) = 0;
    virtual void logico(const char *nome, bool &v, Regra r) = 0;
    // A yes/no written as the number 1 or 0; read as true for 1.
    virtual void flag01(const char *nome, bool &v, Regra r) = 0;
    virtual void ordinal(const char *nome, int &v, const QStringList &textos) = 0;
    // An ISPB code: eight digits with leading zeros; -1 when not set.
    virtual void codigoIspb(const char *nome, qint64 &v) = 0;
    virtual void registro(TVIVoPIXSchema &r) = 0;
    virtual void lista(TVIVoPIXSchemaArray &l) = 0;

    // The enumeration's own storage is visited (the copy keeps its address).
    template<typename E>
    void enumeracao(const char *nome, E &v)
    {
        static_assert(std::is_same_v<std::underlying_type_t<E>, int>);
        ordinal(nome, reinterpret_cast<int &>(v), TextosDe<E>());
    }
};

// Base of every record. A record without an object name writes its fields
// into the object it is given; a named one into its child object of that
// name. Readers store what they read as it is; the setters' checks (on
// when IsBacen) apply to values that callers set, and a setter given the
// value it holds does nothing.
class TVIVoPIXSchema
{
public:
    explicit TVIVoPIXSchema(const QString &nomeObjeto = {});
    virtual ~TVIVoPIXSchema();
    TVIVoPIXSchema(const TVIVoPIXSchema &) = delete;
    TVIVoPIXSchema &operator=(const TVIVoPIXSchema &) = delete;

    const QString &NomeObjeto() const { return m_nomeObjeto; }
    bool IsBacen() const { return m_isBacen; }
    // Passed on to every nested record and list.
    void setIsBacen(bool valor);

    virtual void Clear();
    virtual bool IsEmpty() const;
    // Field by field, nested records and lists included; both of one class.
    void Assign(const TVIVoPIXSchema &origem);

    // Compact JSON text ("{}" for an empty record).
    QByteArray AsJSON() const;
    // Clears, then reads the text; one that is not a JSON object raises.
    void setAsJSON(const QByteArray &texto);
    // Nothing is written for an empty record. Items of a list write into
    // their array element whatever their object name.
    void WriteToJSon(JsonObjeto &alvo) const;
    void ReadFromJSon(const QJsonObject &fonte);

    // The visitor over the fields, in writing order.
    virtual void Campos(CamposPix &c) = 0;

protected:
    virtual void DoWriteToJSon(JsonObjeto &alvo) const;
    virtual void DoReadFromJSon(const QJsonObject &fonte);
    // Raises EVIVoPixException with the message when it is not empty.
    static void Verificar(const QString &erro);
    // The setter rule: a value equal to the one held changes nothing;
    // otherwise the check's message, when there is one, raises and the old
    // value stays.
    static void Definir(QString &campo, const QString &valor, const QString &erro);
    // A TxId of `minimo` to 35 letters and digits, checked when IsBacen.
    QString VerificarTxIdBacen(const QString &txId, int minimo) const;
    // The const operations visit without changing anything.
    TVIVoPIXSchema &mutavel() const { return const_cast<TVIVoPIXSchema &>(*this); }

private:
    friend class TVIVoPIXSchemaArray;
    QString m_nomeObjeto;
    bool m_isBacen = false;
};

// An owning list of records, written as an array of their objects under the
// list's name (nothing when empty).
class TVIVoPIXSchemaArray
{
public:
    explicit TVIVoPIXSchemaArray(const QString &nomeArray);
    virtual ~TVIVoPIXSchemaArray();
    TVIVoPIXSchemaArray(const TVIVoPIXSchemaArray &) = delete;
    TVIVoPIXSchemaArray &operator=(const TVIVoPIXSchemaArray &) = delete;

    const QString &NomeArray() const { return m_nomeArray; }
    int Count() const { return int(m_itens.size()); }
    bool IsEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    void Delete(int indice);
    void setIsBacen(bool valor);
    void Assign(const TVIVoPIXSchemaArray &origem);
    void WriteToJSon(JsonObjeto &alvo) const;
    void ReadFromJSon(const QJsonObject &fonte);

    // A new item, added at the end.
    TVIVoPIXSchema &NewSchema();

protected:
    virtual std::unique_ptr<TVIVoPIXSchema> Criar() const = 0;
    // Checks before an item is added by a caller (a limit); readers skip it.
    virtual void AntesDeAdicionar() const {}
    TVIVoPIXSchema &Adicionar(std::unique_ptr<TVIVoPIXSchema> item, int posicao);
    TVIVoPIXSchema &Item(int indice) const;

private:
    QString m_nomeArray;
    bool m_isBacen = false;
    std::vector<std::unique_ptr<TVIVoPIXSchema>> m_itens;
};

template<typename T>
class TVIVoPIXListaDe : public TVIVoPIXSchemaArray
{
public:
    using TVIVoPIXSchemaArray::TVIVoPIXSchemaArray;
    T &New() { return static_cast<T &>(NewSchema()); }
    T &GetItem(int indice) const { return static_cast<T &>(Item(indice)); }
    T &operator[](int indice) const { return GetItem(indice); }
    T &Add(std::unique_ptr<T> item) { return static_cast<T &>(Adicionar(std::move(item), Count())); }
    T &Insert(int indice, std::unique_ptr<T> item) { return static_cast<T &>(Adicionar(std::move(item), indice)); }
    // Replaces the item at the index with a copy of `valor`.
    void SetItem(int indice, const T &valor) { GetItem(indice).Assign(valor); }

protected:
    std::unique_ptr<TVIVoPIXSchema> Criar() const override { return std::make_unique<T>(); }
};

// ---------------------------------------------------------------- small records

class TVIVoPIXInfoAdicional : public TVIVoPIXSchema
{
public:
    explicit TVIVoPIXInfoAdicional(const QString &nomeObjeto = {}) : TVIVoPIXSchema(nomeObjeto) {}
    const QString &nome() const { return m_nome; }
    // Trimmed, cut to 50.
    void setNome(const QString &v);
    const QString &valor() const { return m_valor; }
    // Cut to 200.
    void setValor(const QString &v);
    void Campos(CamposPix &c) override;

private:
    QString m_nome, m_valor;
};

class TVIVoPIXInfoAdicionalArray : public TVIVoPIXListaDe<TVIVoPIXInfoAdicional>
{
public:
    TVIVoPIXInfoAdicionalArray() : TVIVoPIXListaDe(QStringLiteral("infoAdicionais")) {}
    // The item whose name equals `nome` without regard to case, or null.
    TVIVoPIXInfoAdicional *Find(const QString &nome) const;

protected:
    // "Limite de infoAdicionais atingido (50)"
    void AntesDeAdicionar() const override;
};

// {"valor": amount}, written when the amount is not zero.
class TVIVoPIXValor : public TVIVoPIXSchema
{
public:
    explicit TVIVoPIXValor(const QString &nomeObjeto = {}) : TVIVoPIXSchema(nomeObjeto) {}
    Currency valor() const { return m_valor; }
    void setValor(Currency v) { m_valor = v; }
    void Campos(CamposPix &c) override;

private:
    Currency m_valor;
};

// A withdrawal or change part. The provider key's JSON name differs
// between the charge ("prestadorDoServicoDeSaque") and a received payment
// ("prestadorDeServicoDeSaque"). Empty while modalidadeAgente is not set.
class TVIVoPIXSaqueTroco : public TVIVoPIXSchema
{
public:
    TVIVoPIXSaqueTroco(const QString &nomeObjeto, const QString &nomePrestador);
    // -1 when not set.
    Currency valor() const { return m_valor; }
    void setValor(Currency v) { m_valor = v; }
    bool modalidadeAlteracao() const { return m_modalidadeAlteracao; }
    void setModalidadeAlteracao(bool v) { m_modalidadeAlteracao = v; }
    TVIVoPIXModalidadeAgente modalidadeAgente() const { return m_modalidadeAgente; }
    void setModalidadeAgente(TVIVoPIXModalidadeAgente v) { m_modalidadeAgente = v; }
    // -1 when not set; "Código ISPB fora da Faixa, 0-99999999" from 100000000 up.
    qint64 prestadorDoServicoDeSaque() const { return m_prestador; }
    void setPrestadorDoServicoDeSaque(qint64 v);
    bool IsEmpty() const override;
    void Campos(CamposPix &c) override;

private:
    QByteArray m_nomePrestador;
    Currency m_valor;
    bool m_modalidadeAlteracao = false;
    TVIVoPIXModalidadeAgente m_modalidadeAgente = TVIVoPIXModalidadeAgente::maNENHUM;
    qint64 m_prestador = -1;
};

// Writes "saque" when that part is set, else "troco" (never both).
class TVIVoPIXRetirada : public TVIVoPIXSchema
{
public:
    TVIVoPIXRetirada();
    TVIVoPIXSaqueTroco &saque() { return m_saque; }
    const TVIVoPIXSaqueTroco &saque() const { return m_saque; }
    TVIVoPIXSaqueTroco &troco() { return m_troco; }
    const TVIVoPIXSaqueTroco &troco() const { return m_troco; }
    void Campos(CamposPix &c) override;

protected:
    void DoWriteToJSon(JsonObjeto &alvo) const override;

private:
    TVIVoPIXSaqueTroco m_saque, m_troco;
};

// "valor" of a charge. Empty when "original" is 0 and there is no withdrawal.
class TVIVoPIXCobValor : public TVIVoPIXSchema
{
public:
    TVIVoPIXCobValor();
    Currency original() const { return m_original; }
    void setOriginal(Currency v) { m_original = v; }
    bool modalidadeAlteracao() const { return m_modalidadeAlteracao; }
    void setModalidadeAlteracao(bool v) { m_modalidadeAlteracao = v; }
    TVIVoPIXRetirada &retirada() { return m_retirada; }
    const TVIVoPIXRetirada &retirada() const { return m_retirada; }
    bool IsEmpty() const override;
    void Campos(CamposPix &c) override;

private:
    Currency m_original;
    bool m_modalidadeAlteracao = false;
    TVIVoPIXRetirada m_retirada;
};

class TVIVoPIXCalendarioCobBase : public TVIVoPIXSchema
{
public:
    TVIVoPIXCalendarioCobBase() : TVIVoPIXSchema(QStringLiteral("calendario")) {}
    const TVIVoPIXDataHora &criacao() const { return m_criacao; }
    void setCriacao(const TVIVoPIXDataHora &v) { m_criacao = v; }
    const TVIVoPIXDataHora &apresentacao() const { return m_apresentacao; }
    void setApresentacao(const TVIVoPIXDataHora &v) { m_apresentacao = v; }
    const QDate &dataDeVencimento() const { return m_dataDeVencimento; }
    void setDataDeVencimento(const QDate &v) { m_dataDeVencimento = v; }
    // Seconds.
    qint64 expiracao() const { return m_expiracao; }
    void setExpiracao(qint64 v) { m_expiracao = v; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXDataHora m_criacao, m_apresentacao;
    QDate m_dataDeVencimento;
    qint64 m_expiracao = 0;
};
class TVIVoPIXCalendarioCobSolicitada : public TVIVoPIXCalendarioCobBase {};
class TVIVoPIXCalendarioCobGerada : public TVIVoPIXCalendarioCobBase {};
class TVIVoPIXCalendarioCobR : public TVIVoPIXCalendarioCobBase {};

class TVIVoPIXCalendarioRecBase : public TVIVoPIXSchema
{
public:
    TVIVoPIXCalendarioRecBase() : TVIVoPIXSchema(QStringLiteral("calendario")) {}
    TVIVoPIXPeriodicidade periodicidade() const { return m_periodicidade; }
    void setPeriodicidade(TVIVoPIXPeriodicidade v) { m_periodicidade = v; }
    const QDate &dataInicial() const { return m_dataInicial; }
    void setDataInicial(const QDate &v) { m_dataInicial = v; }
    const QDate &dataFinal() const { return m_dataFinal; }
    void setDataFinal(const QDate &v) { m_dataFinal = v; }
    const TVIVoPIXDataHora &dataExpiracaoSolicitacao() const { return m_dataExpiracaoSolicitacao; }
    void setDataExpiracaoSolicitacao(const TVIVoPIXDataHora &v) { m_dataExpiracaoSolicitacao = v; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXPeriodicidade m_periodicidade = TVIVoPIXPeriodicidade::perNENHUMA;
    QDate m_dataInicial, m_dataFinal;
    TVIVoPIXDataHora m_dataExpiracaoSolicitacao;
};
class TVIVoPIXCalendarioRec : public TVIVoPIXCalendarioRecBase {};
class TVIVoPIXCalendarioRecSolic : public TVIVoPIXCalendarioRecBase {};

// Payer and receiver data. CPF and CNPJ keep only their digits and must
// carry valid check digits; e-mail and state must be valid when given.
class TVIVoPIXDevedorRecebedorBase : public TVIVoPIXSchema
{
public:
    explicit TVIVoPIXDevedorRecebedorBase(const QString &nomeObjeto) : TVIVoPIXSchema(nomeObjeto) {}
    const QString &cnpj() const { return m_cnpj; }
    void setCnpj(const QString &v);
    const QString &cpf() const { return m_cpf; }
    void setCpf(const QString &v);
    const QString &nome() const { return m_nome; }
    void setNome(const QString &v);
    const QString &nomeFantasia() const { return m_nomeFantasia; }
    void setNomeFantasia(const QString &v);
    const QString &email() const { return m_email; }
    void setEmail(const QString &v);
    const QString &logradouro() const { return m_logradouro; }
    void setLogradouro(const QString &v);
    const QString &cidade() const { return m_cidade; }
    void setCidade(const QString &v);
    // Digits, left-padded with zeros to 8.
    const QString &cep() const { return m_cep; }
    void setCep(const QString &v);
    const QString &uf() const { return m_uf; }
    void setUf(const QString &v);
    void Campos(CamposPix &c) override;

private:
    QString m_cnpj, m_cpf, m_nome, m_nomeFantasia, m_email, m_logradouro, m_cidade, m_cep, m_uf;
};
class TVIVoPIXDevedor : public TVIVoPIXDevedorRecebedorBase
{
public:
    TVIVoPIXDevedor() : TVIVoPIXDevedorRecebedorBase(QStringLiteral("devedor")) {}
};
class TVIVoPIXDadosDevedor : public TVIVoPIXDevedorRecebedorBase
{
public:
    TVIVoPIXDadosDevedor() : TVIVoPIXDevedorRecebedorBase(QStringLiteral("devedor")) {}
};
class TVIVoPIXDadosRecebedor : public TVIVoPIXDevedorRecebedorBase
{
public:
    TVIVoPIXDadosRecebedor() : TVIVoPIXDevedorRecebedorBase(QStringLiteral("recebedor")) {}
};

class TVIVoPIXLocationBase : public TVIVoPIXSchema
{
public:
    explicit TVIVoPIXLocationBase(const QString &nomeObjeto = QStringLiteral("loc")) : TVIVoPIXSchema(nomeObjeto) {}
    qint64 id() const { return m_id; }
    void setId(qint64 v) { m_id = v; }
    TVIVoPIXTipoCobranca tipoCob() const { return m_tipoCob; }
    void setTipoCob(TVIVoPIXTipoCobranca v) { m_tipoCob = v; }
    const TVIVoPIXDataHora &criacao() const { return m_criacao; }
    void setCriacao(const TVIVoPIXDataHora &v) { m_criacao = v; }
    const QString &txId() const { return m_txId; }
    // Trimmed; 26 to 35 letters and digits when IsBacen.
    void setTxId(const QString &v);
    const QString &location() const { return m_location; }
    void setLocation(const QString &v) { m_location = v; }
    const QString &idRec() const { return m_idRec; }
    void setIdRec(const QString &v);
    void Campos(CamposPix &c) override;

private:
    qint64 m_id = 0;
    TVIVoPIXTipoCobranca m_tipoCob = TVIVoPIXTipoCobranca::tcoNenhuma;
    TVIVoPIXDataHora m_criacao;
    QString m_txId, m_location, m_idRec;
};
class TVIVoPIXLocationCobSolicitada : public TVIVoPIXLocationBase {};
class TVIVoPIXLocationCompleta : public TVIVoPIXLocationBase {};
class TVIVoPIXRecLocation : public TVIVoPIXLocationBase {};
class TVIVoPIXRecLocationGerada : public TVIVoPIXLocationBase {};

class TVIVoPIXRecLocationArray : public TVIVoPIXListaDe<TVIVoPIXRecLocation>
{
public:
    TVIVoPIXRecLocationArray() : TVIVoPIXListaDe(QStringLiteral("loc")) {}
};

class TVIVoPIXPaginacao : public TVIVoPIXSchema
{
public:
    TVIVoPIXPaginacao() : TVIVoPIXSchema(QStringLiteral("paginacao")) {}
    qint64 paginaAtual() const { return m_paginaAtual; }
    void setPaginaAtual(qint64 v) { m_paginaAtual = v; }
    qint64 itensPorPagina() const { return m_itensPorPagina; }
    void setItensPorPagina(qint64 v) { m_itensPorPagina = v; }
    qint64 quantidadeDePaginas() const { return m_quantidadeDePaginas; }
    qint64 quantidadeTotalDeItens() const { return m_quantidadeTotalDeItens; }
    void Campos(CamposPix &c) override;

private:
    qint64 m_paginaAtual = 0, m_itensPorPagina = 0, m_quantidadeDePaginas = 0, m_quantidadeTotalDeItens = 0;
};

class TVIVoPIXLocRecConsultaParametros : public TVIVoPIXSchema
{
public:
    TVIVoPIXLocRecConsultaParametros() : TVIVoPIXSchema(QStringLiteral("parametros")) {}
    const TVIVoPIXDataHora &inicio() const { return m_inicio; }
    void setInicio(const TVIVoPIXDataHora &v) { m_inicio = v; }
    const TVIVoPIXDataHora &fim() const { return m_fim; }
    void setFim(const TVIVoPIXDataHora &v) { m_fim = v; }
    bool idRecPresente() const { return m_idRecPresente; }
    void setIdRecPresente(bool v) { m_idRecPresente = v; }
    TVIVoPIXDadosRecebedor &recebedor() { return m_recebedor; }
    TVIVoPIXPaginacao &paginacao() { return m_paginacao; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXDataHora m_inicio, m_fim;
    bool m_idRecPresente = false;
    TVIVoPIXDadosRecebedor m_recebedor;
    TVIVoPIXPaginacao m_paginacao;
};

class TVIVoPIXRecLocConsultadas : public TVIVoPIXSchema
{
public:
    TVIVoPIXLocRecConsultaParametros &parametros() { return m_parametros; }
    TVIVoPIXRecLocationArray &loc() { return m_loc; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXLocRecConsultaParametros m_parametros;
    TVIVoPIXRecLocationArray m_loc;
};

// ---------------------------------------------------------------- refunds

class TVIVoPIXHorario : public TVIVoPIXSchema
{
public:
    TVIVoPIXHorario() : TVIVoPIXSchema(QStringLiteral("horario")) {}
    const TVIVoPIXDataHora &solicitacao() const { return m_solicitacao; }
    void setSolicitacao(const TVIVoPIXDataHora &v) { m_solicitacao = v; }
    const TVIVoPIXDataHora &liquidacao() const { return m_liquidacao; }
    void setLiquidacao(const TVIVoPIXDataHora &v) { m_liquidacao = v; }
    void Campos(CamposPix &c) override;

protected:
    // Both times are written when either is set.
    void DoWriteToJSon(JsonObjeto &alvo) const override;

private:
    TVIVoPIXDataHora m_solicitacao, m_liquidacao;
};

class TVIVoPIXDevolucaoSolicitada : public TVIVoPIXSchema
{
public:
    TVIVoPIXDevolucaoSolicitada() = default;
    const QString &descricao() const { return m_descricao; }
    // Cut to 140.
    void setDescricao(const QString &v);
    TVIVoPIXNaturezaDevolucao natureza() const { return m_natureza; }
    void setNatureza(TVIVoPIXNaturezaDevolucao v) { m_natureza = v; }
    Currency valor() const { return m_valor; }
    void setValor(Currency v) { m_valor = v; }
    // Section "DevolucaoSolicitada": "descricao", "naturezaDevolucao" (ordinal), "valor".
    void LoadFromIni(const QString &textoOuArquivo);
    void Campos(CamposPix &c) override;

private:
    QString m_descricao;
    TVIVoPIXNaturezaDevolucao m_natureza = TVIVoPIXNaturezaDevolucao::ndNENHUMA;
    Currency m_valor;
};

class TVIVoPIXDevolucao : public TVIVoPIXDevolucaoSolicitada
{
public:
    const QString &id() const { return m_id; }
    // Trimmed; 1 to 35 letters and digits when IsBacen.
    void setId(const QString &v);
    const QString &motivo() const { return m_motivo; }
    void setMotivo(const QString &v);
    const QString &rtrId() const { return m_rtrId; }
    void setRtrId(const QString &v) { m_rtrId = v; }
    TVIVoPIXStatusDevolucao status() const { return m_status; }
    void setStatus(TVIVoPIXStatusDevolucao v) { m_status = v; }
    TVIVoPIXHorario &horario() { return m_horario; }
    const TVIVoPIXHorario &horario() const { return m_horario; }
    void Campos(CamposPix &c) override;

private:
    QString m_id, m_motivo, m_rtrId;
    TVIVoPIXStatusDevolucao m_status = TVIVoPIXStatusDevolucao::stdNENHUM;
    TVIVoPIXHorario m_horario;
};

class TVIVoPIXDevolucoes : public TVIVoPIXListaDe<TVIVoPIXDevolucao>
{
public:
    TVIVoPIXDevolucoes() : TVIVoPIXListaDe(QStringLiteral("devolucoes")) {}
};

// ---------------------------------------------------------------- received payments

class TVIVoPIXComponentesValor : public TVIVoPIXSchema
{
public:
    TVIVoPIXComponentesValor();
    TVIVoPIXValor &original() { return m_original; }
    TVIVoPIXSaqueTroco &saque() { return m_saque; }
    TVIVoPIXSaqueTroco &troco() { return m_troco; }
    TVIVoPIXValor &juros() { return m_juros; }
    TVIVoPIXValor &multa() { return m_multa; }
    TVIVoPIXValor &abatimento() { return m_abatimento; }
    TVIVoPIXValor &desconto() { return m_desconto; }
    void Campos(CamposPix &c) override;

protected:
    // "original" may also come as a bare amount.
    void DoReadFromJSon(const QJsonObject &fonte) override;

private:
    TVIVoPIXValor m_original;
    TVIVoPIXSaqueTroco m_saque, m_troco;
    TVIVoPIXValor m_juros, m_multa, m_abatimento, m_desconto;
};

class TVIVoPIX : public TVIVoPIXSchema
{
public:
    TVIVoPIX();
    const QString &endToEndId() const { return m_endToEndId; }
    void setEndToEndId(const QString &v);
    const QString &txid() const { return m_txid; }
    // "***" empties it; otherwise trimmed, 26 to 35 letters and digits when IsBacen.
    void setTxid(const QString &v);
    Currency valor() const { return m_valor; }
    void setValor(Currency v) { m_valor = v; }
    TVIVoPIXComponentesValor &componentesValor() { return m_componentesValor; }
    const QString &chave() const { return m_chave; }
    void setChave(const QString &v);
    const TVIVoPIXDataHora &horario() const { return m_horario; }
    void setHorario(const TVIVoPIXDataHora &v) { m_horario = v; }
    const QString &infoPagador() const { return m_infoPagador; }
    void setInfoPagador(const QString &v);
    TVIVoPIXDevolucoes &devolucoes() { return m_devolucoes; }
    void Campos(CamposPix &c) override;

private:
    QString m_endToEndId, m_txid;
    Currency m_valor;
    TVIVoPIXComponentesValor m_componentesValor;
    QString m_chave;
    TVIVoPIXDataHora m_horario;
    QString m_infoPagador;
    TVIVoPIXDevolucoes m_devolucoes;
};

class TVIVoPIXArray : public TVIVoPIXListaDe<TVIVoPIX>
{
public:
    TVIVoPIXArray() : TVIVoPIXListaDe(QStringLiteral("pix")) {}
};

// ---------------------------------------------------------------- immediate charges

class TVIVoPIXCobBase : public TVIVoPIXSchema
{
public:
    const QString &chave() const { return m_chave; }
    // "Chave Inválida: <key>" for a key of no known kind.
    void setChave(const QString &v);
    const QString &solicitacaoPagador() const { return m_solicitacaoPagador; }
    // Cut to 140.
    void setSolicitacaoPagador(const QString &v);
    TVIVoPIXInfoAdicionalArray &infoAdicionais() { return m_infoAdicionais; }
    const TVIVoPIXInfoAdicionalArray &infoAdicionais() const { return m_infoAdicionais; }
    void Campos(CamposPix &c) override;

protected:
    // Values of a charge file, stored as written, past the setters' rules.
    void DefinirComoEscritos(const QString &chave, const QString &solicitacaoPagador)
    {
        m_chave = chave;
        m_solicitacaoPagador = solicitacaoPagador;
    }

private:
    QString m_chave, m_solicitacaoPagador;
    TVIVoPIXInfoAdicionalArray m_infoAdicionais;
};

class TVIVoPIXCobSolicitada : public TVIVoPIXCobBase
{
public:
    TVIVoPIXCalendarioCobSolicitada &calendario() { return m_calendario; }
    TVIVoPIXDevedor &devedor() { return m_devedor; }
    const TVIVoPIXDevedor &devedor() const { return m_devedor; }
    TVIVoPIXLocationCobSolicitada &loc() { return m_loc; }
    TVIVoPIXCobValor &valor() { return m_valor; }
    const TVIVoPIXCobValor &valor() const { return m_valor; }
    // Section "CobSolicitada" (see the class of the revision for "CobRevisada").
    void LoadFromIni(const QString &textoOuArquivo);
    void Campos(CamposPix &c) override;

protected:
    void LerIni(const IniFile &ini, const QString &secao);

private:
    TVIVoPIXCalendarioCobSolicitada m_calendario;
    TVIVoPIXDevedor m_devedor;
    TVIVoPIXLocationCobSolicitada m_loc;
    TVIVoPIXCobValor m_valor;
};

class TVIVoPIXCobRevisada : public TVIVoPIXCobSolicitada
{
public:
    TVIVoPIXStatusCobranca status() const { return m_status; }
    void setStatus(TVIVoPIXStatusCobranca v) { m_status = v; }
    void LoadFromIni(const QString &textoOuArquivo);
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXStatusCobranca m_status = TVIVoPIXStatusCobranca::stcNENHUM;
};

class TVIVoPIXCobBaseCopiaCola : public TVIVoPIXCobBase
{
public:
    const QString &pixCopiaECola() const { return m_pixCopiaECola; }
    void setPixCopiaECola(const QString &v) { m_pixCopiaECola = v; }
    void Campos(CamposPix &c) override;

private:
    QString m_pixCopiaECola;
};

class TVIVoPIXCobGerada : public TVIVoPIXCobBaseCopiaCola
{
public:
    TVIVoPIXCalendarioCobGerada &calendario() { return m_calendario; }
    TVIVoPIXDevedor &devedor() { return m_devedor; }
    TVIVoPIXLocationCompleta &loc() { return m_loc; }
    TVIVoPIXCobValor &valor() { return m_valor; }
    const TVIVoPIXCobValor &valor() const { return m_valor; }
    const QString &txId() const { return m_txId; }
    // Trimmed; 26 to 35 letters and digits when IsBacen.
    void setTxId(const QString &v);
    qint64 revisao() const { return m_revisao; }
    // Below 0 is kept as 0.
    void setRevisao(qint64 v) { m_revisao = std::max<qint64>(v, 0); }
    const QString &location() const { return m_location; }
    void setLocation(const QString &v) { m_location = v; }
    TVIVoPIXStatusCobranca status() const { return m_status; }
    void setStatus(TVIVoPIXStatusCobranca v) { m_status = v; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXCalendarioCobGerada m_calendario;
    TVIVoPIXDevedor m_devedor;
    TVIVoPIXLocationCompleta m_loc;
    TVIVoPIXCobValor m_valor;
    QString m_txId;
    qint64 m_revisao = 0;
    QString m_location;
    TVIVoPIXStatusCobranca m_status = TVIVoPIXStatusCobranca::stcNENHUM;
};

class TVIVoPIXCobCompleta : public TVIVoPIXCobGerada
{
public:
    TVIVoPIXArray &pix() { return m_pix; }
    const TVIVoPIXArray &pix() const { return m_pix; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXArray m_pix;
};

class TVIVoPIXCobCompletaArray : public TVIVoPIXListaDe<TVIVoPIXCobCompleta>
{
public:
    TVIVoPIXCobCompletaArray() : TVIVoPIXListaDe(QStringLiteral("cobs")) {}
};

class TVIVoPIXCobsConsultadasParametros : public TVIVoPIXSchema
{
public:
    TVIVoPIXCobsConsultadasParametros() : TVIVoPIXSchema(QStringLiteral("parametros")) {}
    const TVIVoPIXDataHora &inicio() const { return m_inicio; }
    void setInicio(const TVIVoPIXDataHora &v) { m_inicio = v; }
    const TVIVoPIXDataHora &fim() const { return m_fim; }
    void setFim(const TVIVoPIXDataHora &v) { m_fim = v; }
    const QString &cpf() const { return m_cpf; }
    void setCpf(const QString &v) { m_cpf = v; }
    const QString &cnpj() const { return m_cnpj; }
    void setCnpj(const QString &v) { m_cnpj = v; }
    bool locationPresente() const { return m_locationPresente; }
    void setLocationPresente(bool v) { m_locationPresente = v; }
    TVIVoPIXStatusCobranca status() const { return m_status; }
    void setStatus(TVIVoPIXStatusCobranca v) { m_status = v; }
    TVIVoPIXPaginacao &paginacao() { return m_paginacao; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXDataHora m_inicio, m_fim;
    QString m_cpf, m_cnpj;
    bool m_locationPresente = false;
    TVIVoPIXStatusCobranca m_status = TVIVoPIXStatusCobranca::stcNENHUM;
    TVIVoPIXPaginacao m_paginacao;
};

class TVIVoPIXCobsConsultadas : public TVIVoPIXSchema
{
public:
    TVIVoPIXCobsConsultadasParametros &parametros() { return m_parametros; }
    TVIVoPIXCobCompletaArray &cobs() { return m_cobs; }
    const TVIVoPIXCobCompletaArray &cobs() const { return m_cobs; }
    void Campos(CamposPix &c) override;

private:
    TVIVoPIXCobsConsultadasParametros m_parametros;
    TVIVoPIXCobCompletaArray m_cobs;
};

// ---------------------------------------------------------------- problems (RFC 7807)

class TVIVoPIXViolacao : public TVIVoPIXSchema
{
public:
    const QString &razao() const { return m_razao; }
    void setRazao(const QString &v) { m_razao = v; }
    const QString &propriedade() const { return m_propriedade; }
    void setPropriedade(const QString &v) { m_propriedade = v; }
    const QString &valor() const { return m_valor; }
    void setValor(const QString &v) { m_valor = v; }
    void Campos(CamposPix &c) override;

private:
    QString m_razao, m_propriedade, m_valor;
};

class TVIVoPIXViolacoes : public TVIVoPIXListaDe<TVIVoPIXViolacao>
{
public:
    TVIVoPIXViolacoes() : TVIVoPIXListaDe(QStringLiteral("violacoes")) {}
};

class TVIVoPIXProblema : public TVIVoPIXSchema
{
public:
    // "type" in JSON.
    const QString &type_uri() const { return m_type; }
    void setType_uri(const QString &v) { m_type = v; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &v) { m_title = v; }
    qint64 status() const { return m_status; }
    void setStatus(qint64 v) { m_status = v; }
    const QString &detail() const { return m_detail; }
    void setDetail(const QString &v) { m_detail = v; }
    const QString &correlationId() const { return m_correlationId; }
    void setCorrelationId(const QString &v) { m_correlationId = v; }
    TVIVoPIXViolacoes &violacoes() { return m_violacoes; }
    const TVIVoPIXViolacoes &violacoes() const { return m_violacoes; }
    void Campos(CamposPix &c) override;

private:
    QString m_type, m_title;
    qint64 m_status = 0;
    QString m_detail, m_correlationId;
    TVIVoPIXViolacoes m_violacoes;
};

} // namespace vx::pix
