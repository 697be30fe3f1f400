#!/usr/bin/env python3
"""Writes the S3 signature vectors that S3SigningTest compares against.

The reference is botocore's S3SigV4Auth (Debian's python3-botocore, installed by
scripts/install-deps.sh). Each case signs a PUT of a fixed body at a fixed time; the output
keeps the inputs and the headers botocore sets, so the test needs no Python.

    tests/app/imagehosting/make_s3_signature_vectors.py > tests/app/imagehosting/data/s3_signature_vectors.json
"""

import datetime
import hashlib
import json
import sys
from unittest import mock

from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

# url: as the client builds it (already percent-encoded). The body's SHA-256 is the payload hash.
CASES = [
    {
        "name": "path style, no token",
        "url": "https://s3.eu-central-1.amazonaws.com/photos/quillarbor/2025/01/a1b2.png",
        "region": "eu-central-1",
        "accessKey": "AKIDEXAMPLE",
        "secret": "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY",
        "sessionToken": "",
        "body": "PNG bytes",
        "time": "2025-01-31T23:59:59",
    },
    {
        "name": "explicit port",
        "url": "https://127.0.0.1:9443/bucket/shots/2024/02/29/n.png",
        "region": "us-east-1",
        "accessKey": "minio",
        "secret": "minio-secret",
        "sessionToken": "",
        "body": "",
        "time": "2024-02-29T12:00:00",
    },
    {
        "name": "default port left out of the host",
        "url": "https://storage.example.com:443/b/k.webp",
        "region": "auto",
        "accessKey": "key",
        "secret": "secret",
        "sessionToken": "",
        "body": "webp",
        "time": "2025-06-01T00:00:00",
    },
    {
        "name": "session token",
        "url": "https://bucket.s3.us-west-2.amazonaws.com/p/2025/03/c.jpg",
        "region": "us-west-2",
        "accessKey": "ASIATEMPORARY",
        "secret": "temporary/secret+key",
        "sessionToken": "IQoJb3JpZ2luX2VjEJr//////////wEaCXVzLWVhc3QtMSJHMEUCIQ==",
        "body": "jpeg",
        "time": "2025-03-15T08:30:05",
    },
    {
        "name": "key with a space and non-ASCII letters",
        "url": "https://acc123.r2.cloudflarestorage.com/my-bucket/Screen%20Shot/%C3%A9t%C3%A9/%E6%88%AA%E5%9B%BE%20%231.png",
        "region": "auto",
        "accessKey": "r2-access",
        "secret": "r2-secret",
        "sessionToken": "",
        "body": "\u00e9t\u00e9",
        "time": "2025-07-04T16:20:00",
    },
    {
        "name": "far-east zone",
        "url": "https://oss-ap-northeast-1.example.jp/b/uploads/2026/01/z.png",
        "region": "ap-northeast-1",
        "accessKey": "AKIATOKYO",
        "secret": "tokyo-secret",
        "sessionToken": "session-tokyo",
        "body": "new month in Tokyo",
        "time": "2025-12-31T15:30:00",
    },
]


def sign(case):
    body = case["body"].encode("utf-8")
    request = AWSRequest(method="PUT", url=case["url"], data=body)
    # Body signing is explicit: over https botocore would otherwise be free to skip it.
    request.context["client_config"] = mock.Mock(s3={"payload_signing_enabled": True})
    credentials = Credentials(case["accessKey"], case["secret"], case["sessionToken"] or None)
    now = datetime.datetime.fromisoformat(case["time"])
    with mock.patch("botocore.auth.datetime") as clock:
        clock.datetime.utcnow.return_value = now
        S3SigV4Auth(credentials, "s3", case["region"]).add_auth(request)
    headers = {name.lower(): value for name, value in request.headers.items()}
    return {
        **{key: case[key] for key in ("name", "url", "region", "accessKey", "secret", "sessionToken", "time")},
        "payloadHash": hashlib.sha256(body).hexdigest(),
        "unixTime": int(now.replace(tzinfo=datetime.timezone.utc).timestamp()),
        "expected": {
            "authorization": headers["authorization"],
            "x-amz-date": headers["x-amz-date"],
            "x-amz-content-sha256": headers["x-amz-content-sha256"],
            "x-amz-security-token": headers.get("x-amz-security-token", ""),
        },
    }


json.dump([sign(case) for case in CASES], sys.stdout, indent=2, ensure_ascii=False)
sys.stdout.write("\n")
