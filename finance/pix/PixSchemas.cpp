#include "finance/pix/PixSchemas.h"

#include "finance/pix/PixErros.h"
#include "finance/pix/PixJson.h"

#include "core/util/DocumentValidator.h"
#include "core/util/IniFile.h"
#include "core/util/Texts.h"

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vx::pix {

namespace {

QString nomeDe(const char *nome)
{
    return QString::fromLatin1(nome);
}

bool escreve(CamposPix::Regra r, bool definido, bool naoNegativo)
{
    switch (r) {
    case CamposPix::Sempre: return true;
    case CamposPix::SeDefinido: return definido;
    case CamposPix::SeNaoNegativo: return naoNegativo;
    }
    return false;
}

class Escritor final : public CamposPix
{
public:
    explicit Escritor(JsonObjeto &o) : m_o(o) {}
    void texto(const char *n, QString &v, Regra r) override
    {
        if (escreve(r, !v.isEmpty(), true))
            m_o.texto(nomeDe(n), v);
    }
    void inteiro(const char *n, qint64 &v, Regra r) override
    {
        if (escreve(r, v != 0, v >= 0))
            m_o.inteiro(nomeDe(n), v);
    }
    void valor(const char *n, Currency &v, Regra r) override
    {
        if (escreve(r, !v.isZero(), !v.isNegative()))
            m_o.texto(nomeDe(n), ValorPIXParaTexto(v));
    }
    void dataHora(const char *n, TVIVoPIXDataHora &v, Regra r) override
    {
        if (escreve(r, !v.vazia(), true))
            m_o.texto(nomeDe(n), DataHoraParaTexto(v));
    }
    void data(const char *n, QDate &v, Regra r) override
    {
        if (escreve(r, v.isValid(), true))
            m_o.texto(nomeDe(n), DataParaTexto(v));
    }
    void logico(const char *n, bool &v, Regra r) override
    {
        if (escreve(r, v, true))
            m_o.logico(nomeDe(n), v);
    }
    void flag01(const char *n, bool &v, Regra r) override
    {
        if (escreve(r, v, true))
            m_o.inteiro(nomeDe(n), v ? 1 : 0);
    }
    void ordinal(const char *n, int &v, const QStringList &textos) override
    {
        if (v >= 1 && v <= textos.size())
            m_o.texto(nomeDe(n), textos[v - 1]);
    }
    void codigoIspb(const char *n, qint64 &v) override
    {
        if (v >= 0)
            m_o.texto(nomeDe(n), u"%1"_s.arg(v, 8, 10, QLatin1Char('0')));
    }
    void registro(TVIVoPIXSchema &r) override { r.WriteToJSon(m_o); }
    void lista(TVIVoPIXSchemaArray &l) override { l.WriteToJSon(m_o); }

private:
    JsonObjeto &m_o;
};

QString textoDe(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? u"true"_s : u"false"_s;
    return {};
}

Currency valorDe(const QJsonValue &v)
{
    if (v.isDouble())
        return Currency::fromDouble(v.toDouble());
    return TextoParaValorPIX(textoDe(v));
}

// Reads only the keys present: absent ones keep their cleared values.
class Leitor final : public CamposPix
{
public:
    explicit Leitor(const QJsonObject &o) : m_o(o) {}
    void texto(const char *n, QString &v, Regra) override
    {
        if (const auto x = m_o.value(nomeDe(n)); !x.isUndefined())
            v = textoDe(x);
    }
    void inteiro(const char *n, qint64 &v, Regra) override
    {
        const auto x = m_o.value(nomeDe(n));
        if (x.isDouble())
            v = x.toInteger();
        else if (x.isString())
            v = x.toString().trimmed().toLongLong();
    }
    void valor(const char *n, Currency &v, Regra) override
    {
        if (const auto x = m_o.value(nomeDe(n)); !x.isUndefined() && !x.isNull())
            v = valorDe(x);
    }
    void dataHora(const char *n, TVIVoPIXDataHora &v, Regra) override
    {
        if (const auto x = m_o.value(nomeDe(n)); x.isString())
            v = TextoParaDataHora(x.toString());
    }
    void data(const char *n, QDate &v, Regra) override
    {
        if (const auto x = m_o.value(nomeDe(n)); x.isString())
            v = TextoParaData(x.toString());
    }
    void logico(const char *n, bool &v, Regra) override
    {
        const auto x = m_o.value(nomeDe(n));
        if (x.isBool())
            v = x.toBool();
        else if (x.isString())
            v = x.toString().trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    }
    void flag01(const char *n, bool &v, Regra) override
    {
        if (const auto x = m_o.value(nomeDe(n)); !x.isUndefined())
            v = textoDe(x).trimmed() == u"1"_s;
    }
    void ordinal(const char *n, int &v, const QStringList &textos) override
    {
        if (const auto x = m_o.value(nomeDe(n)); !x.isUndefined())
            v = OrdinalDoTexto(textos, textoDe(x));
    }
    void codigoIspb(const char *n, qint64 &v) override
    {
        if (const auto x = m_o.value(nomeDe(n)); !x.isUndefined()) {
            bool ok = false;
            const qint64 c = textoDe(x).trimmed().toLongLong(&ok);
            v = ok ? c : -1;
        }
    }
    void registro(TVIVoPIXSchema &r) override { r.ReadFromJSon(m_o); }
    void lista(TVIVoPIXSchemaArray &l) override { l.ReadFromJSon(m_o); }

private:
    const QJsonObject &m_o;
};

class Limpador final : public CamposPix
{
public:
    void texto(const char *, QString &v, Regra) override { v.clear(); }
    void inteiro(const char *, qint64 &v, Regra r) override { v = r == SeNaoNegativo ? -1 : 0; }
    void valor(const char *, Currency &v, Regra r) override { v = r == SeNaoNegativo ? Currency::fromInt(-1) : Currency(); }
    void dataHora(const char *, TVIVoPIXDataHora &v, Regra) override { v = {}; }
    void data(const char *, QDate &v, Regra) override { v = {}; }
    void logico(const char *, bool &v, Regra) override { v = false; }
    void flag01(const char *, bool &v, Regra) override { v = false; }
    void ordinal(const char *, int &v, const QStringList &) override { v = 0; }
    void codigoIspb(const char *, qint64 &v) override { v = -1; }
    void registro(TVIVoPIXSchema &r) override { r.Clear(); }
    void lista(TVIVoPIXSchemaArray &l) override { l.Clear(); }
};

// Every field at its cleared value, every nested record and list empty.
class Vazio final : public CamposPix
{
public:
    bool vazio = true;
    void texto(const char *, QString &v, Regra) override { vazio &= v.isEmpty(); }
    void inteiro(const char *, qint64 &v, Regra r) override { vazio &= v == (r == SeNaoNegativo ? -1 : 0); }
    void valor(const char *, Currency &v, Regra r) override
    {
        vazio &= v == (r == SeNaoNegativo ? Currency::fromInt(-1) : Currency());
    }
    void dataHora(const char *, TVIVoPIXDataHora &v, Regra) override { vazio &= v.vazia(); }
    void data(const char *, QDate &v, Regra) override { vazio &= !v.isValid(); }
    void logico(const char *, bool &v, Regra) override { vazio &= !v; }
    void flag01(const char *, bool &v, Regra) override { vazio &= !v; }
    void ordinal(const char *, int &v, const QStringList &) override { vazio &= v == 0; }
    void codigoIspb(const char *, qint64 &v) override { vazio &= v < 0; }
    void registro(TVIVoPIXSchema &r) override { vazio &= r.IsEmpty(); }
    void lista(TVIVoPIXSchemaArray &l) override { vazio &= l.IsEmpty(); }
};

// Copy: the source's fields are gathered in order, then the target (of the
// same class, so visited in the same order) takes them one by one.
class Coletor final : public CamposPix
{
public:
    std::vector<void *> campos;
    void texto(const char *, QString &v, Regra) override { campos.push_back(&v); }
    void inteiro(const char *, qint64 &v, Regra) override { campos.push_back(&v); }
    void valor(const char *, Currency &v, Regra) override { campos.push_back(&v); }
    void dataHora(const char *, TVIVoPIXDataHora &v, Regra) override { campos.push_back(&v); }
    void data(const char *, QDate &v, Regra) override { campos.push_back(&v); }
    void logico(const char *, bool &v, Regra) override { campos.push_back(&v); }
    void flag01(const char *, bool &v, Regra) override { campos.push_back(&v); }
    void ordinal(const char *, int &v, const QStringList &) override { campos.push_back(&v); }
    void codigoIspb(const char *, qint64 &v) override { campos.push_back(&v); }
    void registro(TVIVoPIXSchema &r) override { campos.push_back(&r); }
    void lista(TVIVoPIXSchemaArray &l) override { campos.push_back(&l); }
};

class Copiador final : public CamposPix
{
public:
    explicit Copiador(const std::vector<void *> &origem) : m_origem(origem) {}
    void texto(const char *, QString &v, Regra) override { v = *proximo<QString>(); }
    void inteiro(const char *, qint64 &v, Regra) override { v = *proximo<qint64>(); }
    void valor(const char *, Currency &v, Regra) override { v = *proximo<Currency>(); }
    void dataHora(const char *, TVIVoPIXDataHora &v, Regra) override { v = *proximo<TVIVoPIXDataHora>(); }
    void data(const char *, QDate &v, Regra) override { v = *proximo<QDate>(); }
    void logico(const char *, bool &v, Regra) override { v = *proximo<bool>(); }
    void flag01(const char *, bool &v, Regra) override { v = *proximo<bool>(); }
    void ordinal(const char *, int &v, const QStringList &) override { v = *proximo<int>(); }
    void codigoIspb(const char *, qint64 &v) override { v = *proximo<qint64>(); }
    void registro(TVIVoPIXSchema &r) override { r.Assign(*proximo<TVIVoPIXSchema>()); }
    void lista(TVIVoPIXSchemaArray &l) override { l.Assign(*proximo<TVIVoPIXSchemaArray>()); }

private:
    template<typename T>
    T *proximo()
    {
        return static_cast<T *>(m_origem.at(m_i++));
    }
    const std::vector<void *> &m_origem;
    size_t m_i = 0;
};

class MarcaBacen final : public CamposPix
{
public:
    explicit MarcaBacen(bool v) : m_v(v) {}
    void texto(const char *, QString &, Regra) override {}
    void inteiro(const char *, qint64 &, Regra) override {}
    void valor(const char *, Currency &, Regra) override {}
    void dataHora(const char *, TVIVoPIXDataHora &, Regra) override {}
    void data(const char *, QDate &, Regra) override {}
    void logico(const char *, bool &, Regra) override {}
    void flag01(const char *, bool &, Regra) override {}
    void ordinal(const char *, int &, const QStringList &) override {}
    void codigoIspb(const char *, qint64 &) override {}
    void registro(TVIVoPIXSchema &r) override { r.setIsBacen(m_v); }
    void lista(TVIVoPIXSchemaArray &l) override { l.setIsBacen(m_v); }

private:
    bool m_v;
};

// The setter rule: a text kept as given, cut to `tamanho`.
void cortar(QString &campo, const QString &v, int tamanho)
{
    campo = v.left(tamanho);
}

// INI text or the name of an INI file.
IniFile iniDe(const QString &textoOuArquivo)
{
    if (!textoOuArquivo.contains(u'\n') && QFileInfo::exists(textoOuArquivo))
        return IniFile::load(textoOuArquivo);
    return IniFile::fromText(textoOuArquivo);
}

} // namespace

// ---------------------------------------------------------------- base

TVIVoPIXSchema::TVIVoPIXSchema(const QString &nomeObjeto) : m_nomeObjeto(nomeObjeto) {}
TVIVoPIXSchema::~TVIVoPIXSchema() = default;

void TVIVoPIXSchema::setIsBacen(bool valor)
{
    m_isBacen = valor;
    MarcaBacen m(valor);
    Campos(m);
}

void TVIVoPIXSchema::Clear()
{
    Limpador l;
    Campos(l);
}

bool TVIVoPIXSchema::IsEmpty() const
{
    Vazio v;
    mutavel().Campos(v);
    return v.vazio;
}

void TVIVoPIXSchema::Assign(const TVIVoPIXSchema &origem)
{
    if (&origem == this)
        return;
    if (typeid(origem) != typeid(*this))
        throw EVIVoPixException(u"Método AssignSchema não implementado para %1"_s.arg(QString::fromLatin1(typeid(origem).name())));
    Coletor c;
    origem.mutavel().Campos(c);
    Copiador copia(c.campos);
    Campos(copia);
}

QByteArray TVIVoPIXSchema::AsJSON() const
{
    JsonObjeto o;
    WriteToJSon(o);
    return o.toJson();
}

void TVIVoPIXSchema::setAsJSON(const QByteArray &texto)
{
    Clear();
    ReadFromJSon(LerObjetoJson(texto));
}

void TVIVoPIXSchema::WriteToJSon(JsonObjeto &alvo) const
{
    if (IsEmpty())
        return;
    DoWriteToJSon(m_nomeObjeto.isEmpty() ? alvo : alvo.objeto(m_nomeObjeto));
}

void TVIVoPIXSchema::ReadFromJSon(const QJsonObject &fonte)
{
    Clear();
    DoReadFromJSon(m_nomeObjeto.isEmpty() ? fonte : fonte.value(m_nomeObjeto).toObject());
}

void TVIVoPIXSchema::DoWriteToJSon(JsonObjeto &alvo) const
{
    Escritor e(alvo);
    mutavel().Campos(e);
}

void TVIVoPIXSchema::DoReadFromJSon(const QJsonObject &fonte)
{
    Leitor l(fonte);
    Campos(l);
}

void TVIVoPIXSchema::Verificar(const QString &erro)
{
    if (!erro.isEmpty())
        throw EVIVoPixException(erro);
}

void TVIVoPIXSchema::Definir(QString &campo, const QString &valor, const QString &erro)
{
    if (valor == campo)
        return;
    Verificar(erro);
    campo = valor;
}

QString TVIVoPIXSchema::VerificarTxIdBacen(const QString &txId, int minimo) const
{
    return IsBacen() ? VerificarTxId(txId, 35, minimo) : QString();
}

// ---------------------------------------------------------------- lists

TVIVoPIXSchemaArray::TVIVoPIXSchemaArray(const QString &nomeArray) : m_nomeArray(nomeArray) {}
TVIVoPIXSchemaArray::~TVIVoPIXSchemaArray() = default;

void TVIVoPIXSchemaArray::Delete(int indice)
{
    Item(indice);
    m_itens.erase(m_itens.begin() + indice);
}

void TVIVoPIXSchemaArray::setIsBacen(bool valor)
{
    m_isBacen = valor;
    for (auto &i : m_itens)
        i->setIsBacen(valor);
}

TVIVoPIXSchema &TVIVoPIXSchemaArray::Item(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw EVIVoPixException(u"Índice fora da lista %1: %2"_s.arg(m_nomeArray).arg(indice));
    return *m_itens[size_t(indice)];
}

TVIVoPIXSchema &TVIVoPIXSchemaArray::Adicionar(std::unique_ptr<TVIVoPIXSchema> item, int posicao)
{
    AntesDeAdicionar();
    item->setIsBacen(m_isBacen);
    posicao = std::clamp(posicao, 0, Count());
    return **m_itens.insert(m_itens.begin() + posicao, std::move(item));
}

TVIVoPIXSchema &TVIVoPIXSchemaArray::NewSchema()
{
    return Adicionar(Criar(), Count());
}

void TVIVoPIXSchemaArray::Assign(const TVIVoPIXSchemaArray &origem)
{
    if (&origem == this)
        return;
    Clear();
    for (const auto &i : origem.m_itens) {
        auto novo = Criar();
        novo->setIsBacen(m_isBacen);
        novo->Assign(*i);
        m_itens.push_back(std::move(novo));
    }
}

void TVIVoPIXSchemaArray::WriteToJSon(JsonObjeto &alvo) const
{
    if (m_itens.empty())
        return;
    JsonLista &lista = alvo.lista(m_nomeArray);
    for (const auto &i : m_itens)
        i->DoWriteToJSon(lista.novo());
}

void TVIVoPIXSchemaArray::ReadFromJSon(const QJsonObject &fonte)
{
    Clear();
    for (const QJsonValue &v : fonte.value(m_nomeArray).toArray()) {
        auto item = Criar();
        item->setIsBacen(m_isBacen);
        item->Clear();
        item->DoReadFromJSon(v.toObject());
        m_itens.push_back(std::move(item));
    }
}

// ---------------------------------------------------------------- small records

void TVIVoPIXInfoAdicional::setNome(const QString &v)
{
    m_nome = v.trimmed().left(50);
}

void TVIVoPIXInfoAdicional::setValor(const QString &v)
{
    cortar(m_valor, v, 200);
}

void TVIVoPIXInfoAdicional::Campos(CamposPix &c)
{
    c.texto("nome", m_nome, CamposPix::Sempre);
    c.texto("valor", m_valor, CamposPix::Sempre);
}

TVIVoPIXInfoAdicional *TVIVoPIXInfoAdicionalArray::Find(const QString &nome) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i).nome().compare(nome, Qt::CaseInsensitive) == 0)
            return &GetItem(i);
    return nullptr;
}

void TVIVoPIXInfoAdicionalArray::AntesDeAdicionar() const
{
    if (Count() >= 50)
        throw EVIVoPixException(u"Limite de infoAdicionais atingido (50)"_s);
}

void TVIVoPIXValor::Campos(CamposPix &c)
{
    c.valor("valor", m_valor, CamposPix::SeDefinido);
}

TVIVoPIXSaqueTroco::TVIVoPIXSaqueTroco(const QString &nomeObjeto, const QString &nomePrestador)
    : TVIVoPIXSchema(nomeObjeto), m_nomePrestador(nomePrestador.toLatin1()), m_valor(Currency::fromInt(-1))
{
}

void TVIVoPIXSaqueTroco::setPrestadorDoServicoDeSaque(qint64 v)
{
    Verificar(VerificarCodigoISPB(v));
    m_prestador = v;
}

bool TVIVoPIXSaqueTroco::IsEmpty() const
{
    return m_modalidadeAgente == TVIVoPIXModalidadeAgente::maNENHUM;
}

void TVIVoPIXSaqueTroco::Campos(CamposPix &c)
{
    c.valor("valor", m_valor, CamposPix::SeNaoNegativo);
    c.flag01("modalidadeAlteracao", m_modalidadeAlteracao, CamposPix::Sempre);
    c.enumeracao("modalidadeAgente", m_modalidadeAgente);
    c.codigoIspb(m_nomePrestador.constData(), m_prestador);
}

TVIVoPIXRetirada::TVIVoPIXRetirada()
    : TVIVoPIXSchema(u"retirada"_s), m_saque(u"saque"_s, u"prestadorDoServicoDeSaque"_s),
      m_troco(u"troco"_s, u"prestadorDoServicoDeSaque"_s)
{
}

void TVIVoPIXRetirada::Campos(CamposPix &c)
{
    c.registro(m_saque);
    c.registro(m_troco);
}

void TVIVoPIXRetirada::DoWriteToJSon(JsonObjeto &alvo) const
{
    if (!m_saque.IsEmpty())
        m_saque.WriteToJSon(alvo);
    else
        m_troco.WriteToJSon(alvo);
}

TVIVoPIXCobValor::TVIVoPIXCobValor() : TVIVoPIXSchema(u"valor"_s) {}

bool TVIVoPIXCobValor::IsEmpty() const
{
    return m_original.isZero() && m_retirada.IsEmpty();
}

void TVIVoPIXCobValor::Campos(CamposPix &c)
{
    c.valor("original", m_original, CamposPix::Sempre);
    c.flag01("modalidadeAlteracao", m_modalidadeAlteracao, CamposPix::SeDefinido);
    c.registro(m_retirada);
}

void TVIVoPIXCalendarioCobBase::Campos(CamposPix &c)
{
    c.dataHora("criacao", m_criacao, CamposPix::SeDefinido);
    c.dataHora("apresentacao", m_apresentacao, CamposPix::SeDefinido);
    c.data("dataDeVencimento", m_dataDeVencimento, CamposPix::SeDefinido);
    c.inteiro("expiracao", m_expiracao, CamposPix::SeDefinido);
}

void TVIVoPIXCalendarioRecBase::Campos(CamposPix &c)
{
    c.enumeracao("periodicidade", m_periodicidade);
    c.data("dataInicial", m_dataInicial, CamposPix::SeDefinido);
    c.data("dataFinal", m_dataFinal, CamposPix::SeDefinido);
    c.dataHora("dataExpiracaoSolicitacao", m_dataExpiracaoSolicitacao, CamposPix::SeDefinido);
}

// ---------------------------------------------------------------- payer and receiver

void TVIVoPIXDevedorRecebedorBase::setCnpj(const QString &v)
{
    const QString d = SoNumeros(v);
    Definir(m_cnpj, d, d.isEmpty() ? QString() : Validador::ValidarCNPJ(d));
}

void TVIVoPIXDevedorRecebedorBase::setCpf(const QString &v)
{
    const QString d = SoNumeros(v);
    Definir(m_cpf, d, d.isEmpty() ? QString() : Validador::ValidarCPF(d));
}

void TVIVoPIXDevedorRecebedorBase::setNome(const QString &v) { cortar(m_nome, v, 200); }
void TVIVoPIXDevedorRecebedorBase::setNomeFantasia(const QString &v) { cortar(m_nomeFantasia, v, 200); }
void TVIVoPIXDevedorRecebedorBase::setLogradouro(const QString &v) { cortar(m_logradouro, v, 200); }
void TVIVoPIXDevedorRecebedorBase::setCidade(const QString &v) { cortar(m_cidade, v, 200); }

void TVIVoPIXDevedorRecebedorBase::setEmail(const QString &v)
{
    const QString t = v.trimmed();
    Definir(m_email, t, t.isEmpty() ? QString() : Validador::ValidarEmail(t));
}

void TVIVoPIXDevedorRecebedorBase::setCep(const QString &v)
{
    const QString d = SoNumeros(v);
    m_cep = d.isEmpty() ? d : d.rightJustified(8, u'0');
}

void TVIVoPIXDevedorRecebedorBase::setUf(const QString &v)
{
    const QString t = v.trimmed().toUpper();
    Definir(m_uf, t, t.isEmpty() || Validador::UFValida(t) ? QString() : u"UF inválida: \"%1\"."_s.arg(t));
}

void TVIVoPIXDevedorRecebedorBase::Campos(CamposPix &c)
{
    c.texto("cnpj", m_cnpj, CamposPix::SeDefinido);
    c.texto("cpf", m_cpf, CamposPix::SeDefinido);
    c.texto("nome", m_nome, CamposPix::SeDefinido);
    c.texto("nomeFantasia", m_nomeFantasia, CamposPix::SeDefinido);
    c.texto("email", m_email, CamposPix::SeDefinido);
    c.texto("logradouro", m_logradouro, CamposPix::SeDefinido);
    c.texto("cidade", m_cidade, CamposPix::SeDefinido);
    c.texto("cep", m_cep, CamposPix::SeDefinido);
    c.texto("uf", m_uf, CamposPix::SeDefinido);
}

// ---------------------------------------------------------------- locations

void TVIVoPIXLocationBase::setTxId(const QString &v)
{
    const QString t = v.trimmed();
    Definir(m_txId, t, VerificarTxIdBacen(t, 26));
}

void TVIVoPIXLocationBase::setIdRec(const QString &v)
{
    const QString t = v.trimmed();
    Definir(m_idRec, t, IsBacen() ? VerificarIdRec(t) : QString());
}

void TVIVoPIXLocationBase::Campos(CamposPix &c)
{
    c.inteiro("id", m_id, CamposPix::SeDefinido);
    c.enumeracao("tipoCob", m_tipoCob);
    c.dataHora("criacao", m_criacao, CamposPix::SeDefinido);
    c.texto("txid", m_txId, CamposPix::SeDefinido);
    c.texto("location", m_location, CamposPix::SeDefinido);
    c.texto("idRec", m_idRec, CamposPix::SeDefinido);
}

void TVIVoPIXPaginacao::Campos(CamposPix &c)
{
    c.inteiro("paginaAtual", m_paginaAtual, CamposPix::Sempre);
    c.inteiro("itensPorPagina", m_itensPorPagina, CamposPix::Sempre);
    c.inteiro("quantidadeDePaginas", m_quantidadeDePaginas, CamposPix::Sempre);
    c.inteiro("quantidadeTotalDeItens", m_quantidadeTotalDeItens, CamposPix::Sempre);
}

void TVIVoPIXLocRecConsultaParametros::Campos(CamposPix &c)
{
    c.dataHora("inicio", m_inicio, CamposPix::Sempre);
    c.dataHora("fim", m_fim, CamposPix::Sempre);
    c.logico("idRecPresente", m_idRecPresente, CamposPix::Sempre);
    c.registro(m_recebedor);
    c.registro(m_paginacao);
}

void TVIVoPIXRecLocConsultadas::Campos(CamposPix &c)
{
    c.registro(m_parametros);
    c.lista(m_loc);
}

// ---------------------------------------------------------------- refunds

void TVIVoPIXHorario::Campos(CamposPix &c)
{
    c.dataHora("solicitacao", m_solicitacao, CamposPix::SeDefinido);
    c.dataHora("liquidacao", m_liquidacao, CamposPix::SeDefinido);
}

void TVIVoPIXHorario::DoWriteToJSon(JsonObjeto &alvo) const
{
    alvo.texto(u"solicitacao"_s, DataHoraParaTexto(m_solicitacao));
    alvo.texto(u"liquidacao"_s, DataHoraParaTexto(m_liquidacao));
}

void TVIVoPIXDevolucaoSolicitada::setDescricao(const QString &v)
{
    cortar(m_descricao, v, 140);
}

void TVIVoPIXDevolucaoSolicitada::LoadFromIni(const QString &textoOuArquivo)
{
    const IniFile ini = iniDe(textoOuArquivo);
    const QString s = u"DevolucaoSolicitada"_s;
    Clear();
    // The description as written, as the charge file's texts are.
    m_descricao = ini.value(s, u"descricao"_s);
    m_natureza = TVIVoPIXNaturezaDevolucao(ini.value(s, u"naturezaDevolucao"_s).toInt());
    m_valor = TextoParaValorPIX(ini.value(s, u"valor"_s));
}

void TVIVoPIXDevolucaoSolicitada::Campos(CamposPix &c)
{
    c.texto("descricao", m_descricao, CamposPix::SeDefinido);
    c.enumeracao("natureza", m_natureza);
    c.valor("valor", m_valor, CamposPix::SeDefinido);
}

void TVIVoPIXDevolucao::setId(const QString &v)
{
    const QString t = v.trimmed();
    Definir(m_id, t, VerificarTxIdBacen(t, 1));
}

void TVIVoPIXDevolucao::setMotivo(const QString &v)
{
    cortar(m_motivo, v, 140);
}

void TVIVoPIXDevolucao::Campos(CamposPix &c)
{
    TVIVoPIXDevolucaoSolicitada::Campos(c);
    c.texto("id", m_id, CamposPix::SeDefinido);
    c.texto("motivo", m_motivo, CamposPix::SeDefinido);
    c.texto("rtrId", m_rtrId, CamposPix::SeDefinido);
    c.enumeracao("status", m_status);
    c.registro(m_horario);
}

// ---------------------------------------------------------------- received payments

TVIVoPIXComponentesValor::TVIVoPIXComponentesValor()
    : TVIVoPIXSchema(u"componentesValor"_s), m_original(u"original"_s),
      m_saque(u"saque"_s, u"prestadorDeServicoDeSaque"_s), m_troco(u"troco"_s, u"prestadorDeServicoDeSaque"_s),
      m_juros(u"juros"_s), m_multa(u"multa"_s), m_abatimento(u"abatimento"_s), m_desconto(u"desconto"_s)
{
}

void TVIVoPIXComponentesValor::Campos(CamposPix &c)
{
    c.registro(m_original);
    c.registro(m_saque);
    c.registro(m_troco);
    c.registro(m_juros);
    c.registro(m_multa);
    c.registro(m_abatimento);
    c.registro(m_desconto);
}

void TVIVoPIXComponentesValor::DoReadFromJSon(const QJsonObject &fonte)
{
    TVIVoPIXSchema::DoReadFromJSon(fonte);
    if (const QJsonValue o = fonte.value(u"original"_s); !o.isObject() && !o.isUndefined() && !o.isNull())
        m_original.setValor(valorDe(o));
}

TVIVoPIX::TVIVoPIX() = default;

void TVIVoPIX::setEndToEndId(const QString &v)
{
    Definir(m_endToEndId, v, IsBacen() ? VerificarEndToEndId(v) : QString());
}

void TVIVoPIX::setTxid(const QString &v)
{
    const QString t = v.trimmed();
    if (t == u"***"_s) {
        m_txid.clear();
        return;
    }
    Definir(m_txid, t, VerificarTxIdBacen(t, 26));
}

void TVIVoPIX::setChave(const QString &v)
{
    Definir(m_chave, v, VerificarChavePIX(v));
}

void TVIVoPIX::setInfoPagador(const QString &v)
{
    cortar(m_infoPagador, v, 140);
}

void TVIVoPIX::Campos(CamposPix &c)
{
    c.texto("endToEndId", m_endToEndId, CamposPix::Sempre);
    c.texto("txid", m_txid, CamposPix::SeDefinido);
    c.valor("valor", m_valor, CamposPix::Sempre);
    c.registro(m_componentesValor);
    c.texto("chave", m_chave, CamposPix::SeDefinido);
    c.dataHora("horario", m_horario, CamposPix::Sempre);
    c.texto("infoPagador", m_infoPagador, CamposPix::Sempre);
    c.lista(m_devolucoes);
}

// ---------------------------------------------------------------- immediate charges

void TVIVoPIXCobBase::setChave(const QString &v)
{
    Definir(m_chave, v, VerificarChavePIX(v));
}

void TVIVoPIXCobBase::setSolicitacaoPagador(const QString &v)
{
    cortar(m_solicitacaoPagador, v, 140);
}

void TVIVoPIXCobBase::Campos(CamposPix &c)
{
    c.texto("chave", m_chave, CamposPix::SeDefinido);
    c.texto("solicitacaoPagador", m_solicitacaoPagador, CamposPix::SeDefinido);
    c.lista(m_infoAdicionais);
}

void TVIVoPIXCobSolicitada::Campos(CamposPix &c)
{
    c.registro(m_calendario);
    c.registro(m_devedor);
    c.registro(m_loc);
    c.registro(m_valor);
    TVIVoPIXCobBase::Campos(c);
}

void TVIVoPIXCobSolicitada::LerIni(const IniFile &ini, const QString &s)
{
    Clear();
    // Key and texts as written; the payer and the additional data through
    // their setters, so that their checks apply.
    DefinirComoEscritos(ini.value(s, u"chave"_s), ini.value(s, u"solicitacaoPagador"_s));
    // An expiry that does not read as a number is the default one.
    bool ok = false;
    const qint64 expiracao = ini.value(s, u"expiracao"_s).trimmed().toLongLong(&ok);
    calendario().setExpiracao(ok ? expiracao : 3600);
    valor().setOriginal(TextoParaValorPIX(ini.value(s, u"valorOriginal"_s)));
    valor().setModalidadeAlteracao(ini.value(s, u"modalidadeAlteracao"_s).trimmed() == u"1"_s ||
                                   ini.value(s, u"modalidadeAlteracao"_s).trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0);
    devedor().setCpf(ini.value(s, u"devedorCPF"_s));
    devedor().setCnpj(ini.value(s, u"devedorCNPJ"_s));
    devedor().setNome(ini.value(s, u"devedorNome"_s));
    for (int i = 1;; ++i) {
        const QString secao = u"infoAdicionais%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        if (!ini.sections().contains(secao, Qt::CaseInsensitive))
            break;
        TVIVoPIXInfoAdicional &info = infoAdicionais().New();
        info.setNome(ini.value(secao, u"nome"_s));
        info.setValor(ini.value(secao, u"valor"_s));
    }
}

void TVIVoPIXCobSolicitada::LoadFromIni(const QString &textoOuArquivo)
{
    LerIni(iniDe(textoOuArquivo), u"CobSolicitada"_s);
}

void TVIVoPIXCobRevisada::LoadFromIni(const QString &textoOuArquivo)
{
    const IniFile ini = iniDe(textoOuArquivo);
    LerIni(ini, u"CobRevisada"_s);
    m_status = TVIVoPIXStatusCobranca(ini.value(u"CobRevisada"_s, u"status"_s).toInt());
}

void TVIVoPIXCobRevisada::Campos(CamposPix &c)
{
    TVIVoPIXCobSolicitada::Campos(c);
    c.enumeracao("status", m_status);
}

void TVIVoPIXCobBaseCopiaCola::Campos(CamposPix &c)
{
    TVIVoPIXCobBase::Campos(c);
    c.texto("pixCopiaECola", m_pixCopiaECola, CamposPix::SeDefinido);
}

void TVIVoPIXCobGerada::setTxId(const QString &v)
{
    const QString t = v.trimmed();
    Definir(m_txId, t, VerificarTxIdBacen(t, 26));
}

void TVIVoPIXCobGerada::Campos(CamposPix &c)
{
    TVIVoPIXCobBaseCopiaCola::Campos(c);
    c.registro(m_calendario);
    c.registro(m_devedor);
    c.registro(m_loc);
    c.registro(m_valor);
    c.texto("txid", m_txId, CamposPix::SeDefinido);
    c.inteiro("revisao", m_revisao, CamposPix::SeDefinido);
    c.texto("location", m_location, CamposPix::SeDefinido);
    c.enumeracao("status", m_status);
}

void TVIVoPIXCobCompleta::Campos(CamposPix &c)
{
    TVIVoPIXCobGerada::Campos(c);
    c.lista(m_pix);
}

void TVIVoPIXCobsConsultadasParametros::Campos(CamposPix &c)
{
    c.dataHora("inicio", m_inicio, CamposPix::SeDefinido);
    c.dataHora("fim", m_fim, CamposPix::SeDefinido);
    c.texto("cpf", m_cpf, CamposPix::SeDefinido);
    c.texto("cnpj", m_cnpj, CamposPix::SeDefinido);
    c.logico("locationPresente", m_locationPresente, CamposPix::SeDefinido);
    c.enumeracao("status", m_status);
    c.registro(m_paginacao);
}

void TVIVoPIXCobsConsultadas::Campos(CamposPix &c)
{
    c.registro(m_parametros);
    c.lista(m_cobs);
}

// ---------------------------------------------------------------- problems

void TVIVoPIXViolacao::Campos(CamposPix &c)
{
    c.texto("razao", m_razao, CamposPix::SeDefinido);
    c.texto("propriedade", m_propriedade, CamposPix::SeDefinido);
    c.texto("valor", m_valor, CamposPix::SeDefinido);
}

void TVIVoPIXProblema::Campos(CamposPix &c)
{
    c.texto("type", m_type, CamposPix::Sempre);
    c.texto("title", m_title, CamposPix::Sempre);
    c.inteiro("status", m_status, CamposPix::Sempre);
    c.texto("detail", m_detail, CamposPix::SeDefinido);
    c.texto("correlationId", m_correlationId, CamposPix::SeDefinido);
    c.lista(m_violacoes);
}

} // namespace vx::pix
