#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QString>

#include <functional>

namespace vx::pix {

class TVIVoPSP;

enum class TVIVoPixCDAmbiente { ambTeste, ambProducao, ambPreProducao };

// The receiver shown in a payment text. A setter given the value it holds
// does nothing.
class TVIVoPixRecebedor
{
public:
    const QString &Nome() const { return m_nome; }
    // Trimmed, cut to 25 and made plain.
    void setNome(const QString &v);
    const QString &Cidade() const { return m_cidade; }
    // Trimmed, cut to 15 and made plain.
    void setCidade(const QString &v);
    const QString &UF() const { return m_uf; }
    // Trimmed; a state abbreviation when not empty (the old value stays otherwise).
    void setUF(const QString &v);
    const QString &CEP() const { return m_cep; }
    // Its digits.
    void setCEP(const QString &v);
    int CodCategoriaComerciante() const { return m_mcc; }
    // 0 or 100 to 9999, else "MCC fora da Faixa, 0100-9999".
    void setCodCategoriaComerciante(int v);
    // Name, city, postal code and category.
    void Assign(const TVIVoPixRecebedor &outro);

private:
    QString m_nome, m_cidade, m_uf, m_cep;
    int m_mcc = 0;
};

struct TVIVoPixDadosAutomacao
{
    QString NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
};

struct TVIVoHttpProxy
{
    QString Host, Port, User, Pass;
};

// The PIX component: the receiver, environment, proxy, time-out and log of
// a provider's requests, and the payment texts (BR Code).
class TVIVoPixCD
{
public:
    explicit TVIVoPixCD(const Clock &relogio = SystemClock::instance());
    ~TVIVoPixCD();
    TVIVoPixCD(const TVIVoPixCD &) = delete;
    TVIVoPixCD &operator=(const TVIVoPixCD &) = delete;

    QString Name;
    TVIVoPixRecebedor &Recebedor() { return m_recebedor; }
    const TVIVoPixRecebedor &Recebedor() const { return m_recebedor; }
    void setRecebedor(const TVIVoPixRecebedor &r) { m_recebedor.Assign(r); }
    TVIVoPixDadosAutomacao DadosAutomacao;
    TVIVoHttpProxy Proxy;
    // Milliseconds; 0 leaves the HTTP client's own time-outs.
    int TimeOut = 90000;
    TVIVoPixCDAmbiente Ambiente = TVIVoPixCDAmbiente::ambTeste;
    // Log file (empty: none) and the highest level written.
    QString ArqLOG;
    int NivelLog = 1;
    // Sees every log line first; setting the flag keeps it out of the file.
    std::function<void(const QString &linha, bool &tratado)> QuandoGravarLog;
    std::function<void()> OnQuandoAlterarPSP;

    TVIVoPSP *PSP() const { return m_psp; }
    // Links both ways; the component does not own the provider.
    void setPSP(TVIVoPSP *psp);

    // A line is written when its level is at most NivelLog: the time as
    // "dd/mm/yy hh:nn:ss:zzz", " - " and the text, CR LF.
    void RegistrarLog(const QString &linha, int nivel = 1) const;

    // The dynamic code of a charge location (TxId empty: "***"; amount 0: none).
    QString GerarQRCodeDinamico(const QString &location, const QString &txId = {}, Currency valor = {});
    // The static code with the provider's key, or with the key given.
    QString GerarQRCodeEstatico(Currency valor, const QString &infoAdicional = {}, const QString &txId = {});
    QString GerarQRCodeEstatico(Currency valor, const QString &chave, const QString &infoAdicional,
                                const QString &txId);

    const Clock &Relogio() const { return m_relogio; }

private:
    friend class TVIVoPSP;
    void esquecerPSP(TVIVoPSP *psp);
    void VerificarRecebedor(QString &erros) const;

    const Clock &m_relogio;
    TVIVoPixRecebedor m_recebedor;
    TVIVoPSP *m_psp = nullptr;
    // Taken when the provider is linked: while it is being freed its own
    // class name can no longer be asked.
    QString m_classeDoPSP;
};

} // namespace vx::pix
