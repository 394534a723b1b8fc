#pragma once

#include <QString>

#include <memory>

namespace vx::shell {

class IContextoDoMenu;

// A company's registration data as the public company-registry service
// gives them, cut to the lengths the registers keep.
struct TPessoa
{
    QString razao;        // 60
    QString fantasia;     // 60
    QString logradouro;   // 60
    QString numero;       // as received
    QString bairro;       // 30
    QString municipio;    // 30
    QString uf;           // 2
    QString cep;          // digits (10 characters before cleaning)
    QString email;        // 40
    QString complemento;  // 60
    QString ddd;          // 2
    QString telefone;     // 9

    void Clear() { *this = TPessoa(); }
};

// The two calls to public web resources that the registers and the alerts
// feed use, and the one record the CNPJ lookup fills. Both block until the
// answer arrives (with a time-out), over verified TLS.
class TDMRotinas
{
public:
    // The service's address: the setting "Rede/ServicoDeCnpj" (the CNPJ is
    // appended to it).
    TDMRotinas();
    explicit TDMRotinas(const QString &enderecoDoServico, const QString &caAdicional = {});

    TPessoa Pessoa;

    // Fills Pessoa from the answer for the CNPJ (the digits; blanks,
    // parentheses, commas, hyphens, points and slashes are dropped first).
    // No body, a body that is not JSON, or an empty object leave Pessoa as
    // it is; an answer that is not an object, an object without one of the
    // members read, a status other than 200 and a failed exchange raise
    // vx::Error (the fields filled before the missing member keep their
    // values).
    void BuscaCNPJ(const QString &cnpj);

    // The body of a public JSON resource into `resultado` when the answer's
    // status is 200; otherwise `resultado` is left as it was. Only https
    // addresses are fetched.
    void GetJsonArrayPublico(const QString &url, QString &resultado);

    int tempoLimiteMs = 20000;

private:
    QString m_servico;
    QString m_ca;
};

// The CNPJ lookup a screen uses (DMRotinas): the one lent through the
// screen registry (a test's stand-in), else a new one on the setting's
// service.
std::shared_ptr<TDMRotinas> DMRotinas(IContextoDoMenu &contexto);

} // namespace vx::shell
