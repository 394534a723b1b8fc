#include "tests/support/TestCertificate.h"

#include "fiscal/dfe/crypto/Certificado.h"
#include "tests/support/TestIcpBrasil.h"

namespace vx::test {

const TestCertificate &testCertificate(bool legacy, int days)
{
    // Issued by the test ICP-Brasil, valid from long before the documents of
    // the tests were issued until `days` from now.
    TestIcpBrasil::Pedido p;
    p.legado = legacy;
    p.fim = QDateTime(QDate::currentDate().addDays(days), QTime(0, 0), Qt::UTC);
    return TestIcpBrasil::instance().certificado(p);
}

using vx::dfe::CertificadoA1;

std::shared_ptr<const CertificadoA1> testSigningCertificate()
{
    static const std::shared_ptr<const CertificadoA1> cert = [] {
        const TestCertificate &t = testCertificate();
        QByteArray senha = t.password;
        return std::make_shared<const CertificadoA1>(CertificadoA1::carregar(t.pkcs12, senha));
    }();
    return cert;
}

} // namespace vx::test
